#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "core/scripts/script_kinds.h"

class QWidget;

namespace nalvo {

class FileChooser;
class IniFile;

/// The questions the script page puts to the user. The page takes them as a collaborator so
/// that tests can answer in place of real dialogs.
class ScriptPageDialogs {
  public:
    virtual ~ScriptPageDialogs() = default;

    /// "Load Script": a script file chosen in the scripts folder.
    virtual std::optional<QString> openScript(QWidget* parent, const QString& folder) = 0;
    /// "Save Script": the name to save as, proposed first.
    virtual std::optional<QString> saveScript(QWidget* parent, const QString& folder,
                                              const QString& proposed) = 0;
    /// "Add Scripting Object": one of the object names.
    virtual std::optional<QString> chooseObject(QWidget* parent, const QStringList& names) = 0;
    /// A new object: its name and kind.
    virtual std::optional<std::pair<QString, ScriptKind>> newObject(QWidget* parent) = 0;
    /// "Rename Script Object": the new name for oldName.
    virtual std::optional<QString> renameObject(QWidget* parent, const QString& oldName) = 0;
    /// The kind's form, filled from file; true (and file updated) when closed with "Okay".
    virtual bool editObject(QWidget* parent, ScriptKind kind, IniFile& file) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
};

/// The real dialogs.
class QtScriptPageDialogs : public ScriptPageDialogs {
  public:
    explicit QtScriptPageDialogs(FileChooser& files) : m_files(files) {}

    std::optional<QString> openScript(QWidget* parent, const QString& folder) override;
    std::optional<QString> saveScript(QWidget* parent, const QString& folder,
                                      const QString& proposed) override;
    std::optional<QString> chooseObject(QWidget* parent, const QStringList& names) override;
    std::optional<std::pair<QString, ScriptKind>> newObject(QWidget* parent) override;
    std::optional<QString> renameObject(QWidget* parent, const QString& oldName) override;
    bool editObject(QWidget* parent, ScriptKind kind, IniFile& file) override;
    void error(QWidget* parent, const QString& text) override;

  private:
    FileChooser& m_files;
};

}  // namespace nalvo
