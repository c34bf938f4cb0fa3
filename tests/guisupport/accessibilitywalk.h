// SPDX-License-Identifier: GPL-3.0-or-later
// A window's accessibility tree as a screen reader meets it: every node with its
// role, name, description and state, and the interactive controls among them that
// would be read without a name.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

struct AccessibleNode {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    // Roles and names from the window down to this node, for messages.
    QString path;
};

// Every node below the window (the window itself first), depth first, leaving out
// the nodes that are not shown.
std::vector<AccessibleNode> AccessibleNodes(QWidget* window);

// The controls a user can focus or work (buttons, boxes, lists, spin boxes and the
// like) whose accessible name is empty, each as its path. List and table items are
// content rather than controls and are not asked for a name.
QStringList UnnamedInteractiveControls(QWidget* window);

// One line per interactive control, "role: name (description) [checked]", in the
// order a screen reader walks them; what a report or a failing test shows.
QStringList SpokenControls(QWidget* window);
