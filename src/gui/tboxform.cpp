/*
 * Builds a modal prompt of a wrapping plain-text label, a line edit and OK/Cancel buttons. ask
 * creates one, prepares it, runs it and turns the outcome into an optional string. A box lives
 * only for one call to ask, which deletes it after reading the field.
 */
#include "gui/tboxform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace nalvo {

namespace {
constexpr int kMinimumWidth = 340;
constexpr int kMaximumWidth = 640;
}  // namespace

Tboxform::Tboxform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tboxform"));
    setModal(true);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("prompt"));
    m_label->setWordWrap(true);
    // Plain text keeps a label containing angle brackets from being read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("answer"));
    m_label->setBuddy(m_field);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
}

void Tboxform::prepare(const QString& caption, const QString& label, const QString& initial) {
    setWindowTitle(caption);
    m_label->setText(label);
    // An empty label is hidden rather than leaving a blank row above the field.
    m_label->setVisible(!label.isEmpty());
    m_field->setText(initial);
    // Selected initial text is replaced by the first key typed.
    m_field->selectAll();
    m_field->setFocus();
    // The caption is often the whole question: leave room for it in the title bar.
    const int wanted = fontMetrics().horizontalAdvance(caption) + 120;
    resize(std::clamp(wanted, kMinimumWidth, kMaximumWidth), sizeHint().height());
}

std::optional<QString> Tboxform::ask(QWidget* parent, const QString& caption, const QString& label,
                                     const QString& initial) {
    // Other events run while the box is open; if its parent goes meanwhile, so does the box.
    QPointer<Tboxform> box = new Tboxform(parent);
    box->prepare(caption, label, initial);
    const int result = box->exec();
    // The guard reads null when the box was destroyed during exec, so its field must not be
    // touched.
    if (!box) return std::nullopt;
    std::optional<QString> answer;
    if (result == QDialog::Accepted) answer = box->m_field->text();
    delete box;
    return answer;
}

}  // namespace nalvo
