/*
 * Turns a line edit into the marker of a stored password. It empties the field and puts a forget
 * action at its trailing end. A custom context menu offers the same action. Pressing it from
 * either place hides the button, changes the placeholder and runs the caller's callback.
 */
#include "gui/stored_password_field.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

namespace nalvo {

void showStoredPassword(QLineEdit* field, std::function<void()> forgotten) {
    field->clear();
    field->setPlaceholderText(QObject::tr("kept in the secret store"));
    QAction* forget = field->addAction(
        field->style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, field),
        QLineEdit::TrailingPosition);
    forget->setObjectName(QStringLiteral("forgetPassword"));
    forget->setText(QObject::tr("Forget the stored password"));
    forget->setToolTip(forget->text());
    // The button takes no keyboard focus: the field's context menu (Menu key, Shift+F10)
    // offers the same.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field,
                     [field, forget](const QPoint& at) {
                         QMenu* menu = field->createStandardContextMenu();
                         // The menu frees itself once closed, because popup does not block and
                         // nothing else keeps it.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         // After a forget the action is hidden, so later menus no longer offer it.
                         if (forget->isVisible()) {
                             menu->addSeparator();
                             menu->addAction(forget);
                         }
                         menu->popup(field->mapToGlobal(at));
                     });
    QObject::connect(forget, &QAction::triggered, field,
                     [field, forget, forgotten = std::move(forgotten)] {
                         field->setPlaceholderText(QObject::tr("no password"));
                         forget->setVisible(false);
                         forgotten();
                     });
}

}  // namespace nalvo
