#pragma once

#include <QDialog>
#include <QString>

#include "core/scripts/script_kinds.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QVBoxLayout;

namespace nalvo {

class FileChooser;
class IniFile;

/// The editing form of one script object, laid out for its kind: the channel, then the
/// message, lists and choices the kind has. It is filled from the object's file and writes
/// its values back to the same keys.
class ScriptObjectForm : public QDialog {
    Q_OBJECT
  public:
    ScriptObjectForm(ScriptKind kind, FileChooser& files, QWidget* parent = nullptr);

    void load(const IniFile& file);
    /// Writes the form's values: numbers as decimal text, lists as items each followed by a
    /// comma. A choice with no button pressed leaves its key as it was.
    void store(IniFile& file) const;

    /// The caption of the form of each kind ("Channel Auto-Greeter"...).
    static QString caption(ScriptKind kind);

  private:
    void addChannel(QWidget* page);
    void addMessage(const QString& label, const QString& hint, const char* key, int maxLength);
    void addList(const QString& label, const QString& prompt, const char* key);
    QButtonGroup* addChoice(const QString& label, const QStringList& choices, const char* key);
    void addKeywordAndFile();
    void addWords();
    void addButtons();

    FileChooser& m_files;
    ScriptKind m_kind;
    QLineEdit* m_channel = nullptr;
    QPlainTextEdit* m_message = nullptr;
    const char* m_messageKey = nullptr;
    QListWidget* m_list = nullptr;
    const char* m_listKey = nullptr;
    QButtonGroup* m_audience = nullptr;
    const char* m_audienceKey = nullptr;
    QButtonGroup* m_choice = nullptr;
    const char* m_choiceKey = nullptr;
    QLineEdit* m_keyword = nullptr;
    QLineEdit* m_file = nullptr;
    QPlainTextEdit* m_words = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

}  // namespace nalvo
