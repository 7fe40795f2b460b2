#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

namespace nalvo {

/// The modal one-line input box: the caption is the question, an optional label stands above
/// the field, and OK (Enter) confirms the text while Cancel (Escape) gives nothing.
class Tboxform : public QDialog {
    Q_OBJECT
  public:
    explicit Tboxform(QWidget* parent = nullptr);

    /// Shows the box over parent until the user answers; the field starts with initial
    /// (cleared when empty). Returns the text as typed, or nothing when cancelled or when the
    /// box went away meanwhile.
    static std::optional<QString> ask(QWidget* parent, const QString& caption,
                                      const QString& label = {}, const QString& initial = {});

  private:
    void prepare(const QString& caption, const QString& label, const QString& initial);

    QLabel* m_label = nullptr;
    QLineEdit* m_field = nullptr;
};

}  // namespace nalvo
