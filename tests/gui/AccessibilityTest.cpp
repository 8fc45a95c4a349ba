// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/dialogs/PASSWORD_RENEWAL_WINDOW.h"
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"
#include "ui/dialogs/SEARCH_WORDS_WINDOW.h"
#include "ui/editors/SingleLineRichEdit.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

namespace {

// Every control in the accessibility tree under a widget that takes the
// keyboard focus (what a screen-reader user moves through), with the name
// that tree gives it.
void CollectFocusableControls(QAccessibleInterface* node, QList<std::pair<QWidget*, QString>>& found, int depth = 0)
{
    // The root has depth 0, so nodes down to depth 12 are looked at. The limit bounds the
    // recursion, and the null test covers a node without an accessible interface.
    if (!node || depth > 12)
        return;
    auto* widget = qobject_cast<QWidget*>(node->object());
    // The focus policy is a set of bits: StrongFocus and WheelFocus contain TabFocus too, so the
    // bit is masked instead of compared. Controls that take focus by click alone are left out.
    if (widget && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus))
        found.append({widget, node->text(QAccessible::Name)});
    // Children are visited even when the node itself was not collected, since plain containers
    // hold the fields.
    for (int i = 0; i < node->childCount(); ++i)
        CollectFocusableControls(node->child(i), found, depth + 1);
}

QList<std::pair<QWidget*, QString>> FocusableControls(QWidget& window)
{
    QList<std::pair<QWidget*, QString>> found;
    CollectFocusableControls(QAccessible::queryAccessibleInterface(&window), found);
    return found;
}

using Accessibility = MainWindowTest;

TEST_F(Accessibility, MainControlsAreNamedInTheAccessibilityTree)
{
    QMap<QWidget*, QString> names;
    for (const auto& [widget, name] : FocusableControls(*m_window))
        names[widget] = name;
    // A control the walk did not reach yields an empty string from value(), so these lines also
    // fail when a control is missing from the tree.
    EXPECT_EQ(names.value(IndexList()), "Index");
    EXPECT_EQ(names.value(TitleEdit()), "Title");
    EXPECT_EQ(names.value(BodyEdit()), "Body");
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_FALSE(it.value().isEmpty()) << it.key()->metaObject()->className();
}

TEST_F(Accessibility, EveryDialogFieldIsNamedByItsLabel)
{
    // The main window is the Qt parent, but the unique_ptrs destroy the dialogs first, and a
    // destroyed child leaves its parent's list, so nothing is deleted twice.
    std::unique_ptr<QDialog> dialogs[] = {
        std::make_unique<PASSWORD_ENTER_WINDOW>(m_window.get()),
        std::make_unique<PASSWORD_SETTING_WINDOW>(m_window.get()),
        std::make_unique<PASSWORD_RENEWAL_WINDOW>(m_window.get()),
        std::make_unique<SEARCH_WORDS_WINDOW>(m_window.get()),
    };
    for (auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        // The walk skips invisible widgets, so a dialog must be shown before its controls are
        // collected.
        dialog->show();
        const auto controls = FocusableControls(*dialog);
        int fields = 0;
        for (const auto& [widget, name] : controls) {
            EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className();
            auto* field = qobject_cast<QLineEdit*>(widget);
            if (!field)
                continue;
            ++fields;
            // Stays empty when no label has the field as its buddy, which then fails the
            // comparison with the non-empty name.
            QString label;
            for (auto* caption : dialog->findChildren<QLabel*>()) {
                if (caption->buddy() == field)
                    label = caption->text();
            }
            EXPECT_EQ(name, label);
        }
        // Guards against a field the walk missed, for example one that is hidden or cannot be
        // reached with Tab; the loop alone would pass over it silently.
        EXPECT_EQ(fields, dialog->findChildren<QLineEdit*>().size());
        dialog->hide();
    }
}

} // namespace
