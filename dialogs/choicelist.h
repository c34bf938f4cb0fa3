// SPDX-License-Identifier: GPL-3.0-or-later
// CChoiceList: a sorted list of names of which the user chooses several, as the
// sources and types dialog shows them (a click or the space bar toggles a name). A
// filter may hide names; what was chosen among the hidden ones is kept. Filling,
// filtering and reading the choices take time in step with the number of names
// (the sort n log n), however the choices are spread.
#pragma once

#include <QListWidget>
#include <QString>

#include <vector>

class CChoiceList : public QListWidget {
    Q_OBJECT

public:
    struct Choice {
        QString name;
        bool chosen;
    };

    explicit CChoiceList(QWidget* parent = nullptr);

    // Sorted as a reader expects, by the user's locale and ignoring case; names that
    // compare equal keep their order. Clears the filter; the caret goes on top.
    void SetChoices(std::vector<Choice> choices);
    // Every name in sorted order with its choice, the hidden ones too.
    std::vector<Choice> Choices() const;

    // Shows only the names that contain text, ignoring case; the empty text shows all.
    void SetFilter(const QString& text);
    QString Filter() const { return filter; }
    // Chooses, or clears, every name that is shown.
    void ChooseShown(bool chosen);

    int TotalCount() const { return static_cast<int>(all.size()); }

private:
    // The view's selection into the choices of the shown names.
    void TakeSelection(std::vector<Choice>& into) const;
    void ShowMatching();

    std::vector<Choice> all;
    // For each row, its name's index in all.
    std::vector<int> shown;
    QString filter;
};
