#pragma once

#include <QDialog>

#include "core/ports/prompts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nalvo {

/// "Receiving File": who offers which file and how big, the folder it goes to (chosen by
/// the filters, changeable), why an odd offer is asked about, and Accept, Resume (from the
/// size of a partial copy in that folder), Reject and Ignore.
class ReceivingFileDialog : public QDialog {
    Q_OBJECT
  public:
    ReceivingFileDialog(const FileOfferQuestion& question, QWidget* parent = nullptr);

    FileOfferAnswer answer() const;

  private:
    void refreshResume();
    void finish(FileOfferAnswer::Choice choice);

    FileOfferQuestion m_question;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_resume = nullptr;
    FileOfferAnswer::Choice m_choice = FileOfferAnswer::Choice::Reject;
};

}  // namespace nalvo
