// SPDX-License-Identifier: GPL-3.0-or-later
// Under the pseudo translation made at build time every text of ours reads
// "[!! … !!]"; a text of the window or a dialog that does not was never
// wrapped for translation.
#include "MainWindowFixture.h"
#include "ui/dialogs/BodyReplaceDialog.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/ModalDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

namespace {

// Texts without a letter (numbers, marks) are no language's.
bool IsWrapped(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool hasLetter = std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isLetter(); });
    return !hasLetter || (trimmed.startsWith(u"[!!") && trimmed.endsWith(u"!!]"));
}

// Qt's own standard buttons take their texts from Qt's translation, not ours.
bool IsQtStandardButton(const QWidget& widget)
{
    const auto* box = qobject_cast<QDialogButtonBox*>(widget.parentWidget());
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    return box && button && box->standardButton(const_cast<QAbstractButton*>(button)) != QDialogButtonBox::NoButton;
}

// Every text a person or a screen reader meets on the widget and its
// children: titles, labels, buttons, menus and their actions, column
// headers, list choices, accessible names. Each bare one comes back named.
class BareTexts {
public:
    void Collect(QWidget& top)
    {
        Look(top);
        for (QWidget* child : top.findChildren<QWidget*>())
            Look(*child);
    }

    QStringList found;

private:
    void Check(const QWidget& widget, const char* what, const QString& text)
    {
        if (!IsWrapped(text))
            found.append(QStringLiteral("%1 (%2) %3: \"%4\"")
                             .arg(widget.metaObject()->className(), widget.objectName(), what, text));
    }

    void Look(QWidget& widget)
    {
        if (widget.objectName().startsWith(u"qt_"))
            return; // Qt's inner parts (a spin box's editor, scroll areas)
        if (widget.isWindow())
            Check(widget, "window title", widget.windowTitle());
        Check(widget, "accessible name", widget.accessibleName());
        const bool qtButton = IsQtStandardButton(widget);
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget); accessible && !qtButton)
            Check(widget, "accessible tree name", accessible->text(QAccessible::Name));
        if (auto* label = qobject_cast<QLabel*>(&widget))
            Check(widget, "label", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && !qtButton)
            Check(widget, "button", button->text());
        if (auto* menu = qobject_cast<QMenu*>(&widget))
            Check(widget, "menu title", menu->title());
        if (auto* tree = qobject_cast<QTreeWidget*>(&widget))
            for (int column = 0; column < tree->columnCount(); ++column)
                Check(widget, "column", tree->headerItem()->text(column));
        if (auto* combo = qobject_cast<QComboBox*>(&widget))
            for (int row = 0; row < combo->count(); ++row)
                Check(widget, "choice", combo->itemText(row));
        for (const QAction* action : widget.actions()) {
            Check(widget, "action", action->text());
            Check(widget, "status tip", action->statusTip());
        }
    }
};

class PseudoLocaleTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_translator.load(QStringLiteral(QUILLSAFE_PSEUDO_QM)));
        QCoreApplication::installTranslator(&m_translator);
        MainWindowTest::SetUp();
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        QCoreApplication::removeTranslator(&m_translator);
    }

    // The next dialog the program runs is looked at, then answered (closed
    // without an answer).
    void LookAtNextDialog(const std::optional<DialogInput>& answer = std::nullopt)
    {
        ModalDialog::setNextFiller([this, answer](QDialog& dialog) {
            m_bare.Collect(dialog);
            ++m_dialogsSeen;
            if (answer)
                FillDialog(dialog, *answer);
            else
                dialog.reject();
        });
    }

    QTranslator m_translator;
    BareTexts m_bare;
    int m_dialogsSeen = 0;
};

TEST_F(PseudoLocaleTest, WindowAndItsDialogsShowOnlyTranslatedTexts)
{
    FileDialog::setNextFileName(m_folders.path("pseudo"));
    LookAtNextDialog(DialogInput{{{"passwordEdit", "pseudo password"}, {"confirmationEdit", "pseudo password"}}});
    Trigger(CommandId::NewFile);
    // The caption is the program's name and the notebook's: names, not texts.
    const QString caption = m_window->windowTitle();
    m_window->setWindowTitle(QStringLiteral("[!! caption !!]"));
    m_bare.Collect(*m_window);
    m_window->setWindowTitle(caption);
    using C = CommandId;
    const CommandId withDialogs[] = {C::Preferences, C::IndexSearch, C::PasswordSetting, C::Export,
                                     C::Import,      C::InsertTable, C::InsertLink,      C::ReplaceInNotebook};
    for (const CommandId id : withDialogs) {
        LookAtNextDialog();
        Trigger(id);
    }
    // The body's replace dialog stays open beside the window.
    Trigger(CommandId::ReplaceInArticle);
    auto* replace = m_window->findChild<BodyReplaceDialog*>();
    ASSERT_NE(replace, nullptr);
    m_bare.Collect(*replace);

    EXPECT_EQ(m_dialogsSeen, 1 + std::size(withDialogs));
    EXPECT_TRUE(m_bare.found.isEmpty()) << m_bare.found.join(u'\n').toStdString();
}

} // namespace
