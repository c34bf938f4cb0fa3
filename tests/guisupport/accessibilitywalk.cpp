// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility walk: QAccessible's tree of a window, depth first.
#include "guisupport/accessibilitywalk.h"

#include <QMetaEnum>
#include <QWidget>

namespace {

QString RoleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* key = roles.valueToKey(role);
    // valueToKey returns null for a value the enum does not name, such as a custom role; the
    // number then stands in, so the path still tells roles apart.
    return key ? QString::fromLatin1(key) : QString::number(role);
}

bool IsItem(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Cell:
    case QAccessible::Row:
    case QAccessible::Column:
    case QAccessible::RowHeader:
    case QAccessible::ColumnHeader: return true;
    default: return false;
    }
}

bool IsInteractive(const AccessibleNode& node)
{
    // Has to come before the switch: an item that can take focus would otherwise reach the default
    // branch and be counted as a control.
    if (IsItem(node.role))
        return false;
    switch (node.role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::Link: return true;
    // The roles above count even when their state is not focusable. Any other role counts only if
    // it can take focus, which brings in custom widgets with an unusual role.
    default: return node.state.focusable;
    }
}

// Adds a node before its children, so the vector is in reading order. Each child gets its parent's
// finished path.
void Walk(QAccessibleInterface* node, const QString& parentPath, std::vector<AccessibleNode>& nodes)
{
    if (!node || !node->isValid())
        return;
    const QAccessible::State state = node->state();
    // Returning here drops the whole subtree, so children of a hidden node are not visited even if
    // their own state says otherwise.
    if (state.invisible)
        return;
    AccessibleNode entry{node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description), state,
                         QString()};
    entry.path = parentPath.isEmpty() ? QString() : parentPath + QStringLiteral(" > ");
    // Builds paths such as: Dialog "Setup" > CheckBox "Fire" #fireBox. The part after # is the
    // object name and appears only when one is set.
    entry.path += RoleName(entry.role) + QStringLiteral(" \"") + entry.name + QLatin1Char('"');
    // An accessible node need not have a QObject behind it, so the pointer is tested before its
    // name is read.
    if (QObject* object = node->object(); object && !object->objectName().isEmpty())
        entry.path += QStringLiteral(" #") + object->objectName();
    // Copied before the move below, which leaves entry.path unspecified while the children still
    // need it.
    const QString path = entry.path;
    nodes.push_back(std::move(entry));
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), path, nodes);
}

}  // namespace

std::vector<AccessibleNode> AccessibleNodes(QWidget* window)
{
    std::vector<AccessibleNode> nodes;
    Walk(QAccessible::queryAccessibleInterface(window), QString(), nodes);
    return nodes;
}

QStringList UnnamedInteractiveControls(QWidget* window)
{
    QStringList unnamed;
    for (const AccessibleNode& node : AccessibleNodes(window)) {
        // Trimming makes a name of nothing but spaces count as missing.
        if (IsInteractive(node) && node.name.trimmed().isEmpty())
            unnamed << node.path;
    }
    return unnamed;
}

QStringList SpokenControls(QWidget* window)
{
    QStringList spoken;
    for (const AccessibleNode& node : AccessibleNodes(window)) {
        if (!IsInteractive(node))
            continue;
        // A full line reads like: CheckBox: Fire (Lists fire spells) [not checked]. An unnamed
        // control still gets its line, with nothing after the colon.
        QString line = RoleName(node.role) + QStringLiteral(": ") + node.name;
        if (!node.description.isEmpty())
            line += QStringLiteral(" (") + node.description + QLatin1Char(')');
        // The suffix depends on checkable, so a plain button is not reported as "not checked".
        if (node.state.checkable)
            line += node.state.checked ? QStringLiteral(" [checked]") : QStringLiteral(" [not checked]");
        spoken << line;
    }
    return spoken;
}
