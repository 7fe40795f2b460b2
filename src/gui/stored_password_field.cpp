#include "gui/stored_password_field.h"

#include <QAction>
#include <QLineEdit>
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
    QObject::connect(forget, &QAction::triggered, field,
                     [field, forget, forgotten = std::move(forgotten)] {
                         field->setPlaceholderText(QObject::tr("no password"));
                         forget->setVisible(false);
                         forgotten();
                     });
}

}  // namespace nalvo
