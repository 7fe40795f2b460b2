#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

class QButtonGroup;
class QGroupBox;

namespace nalvo {

struct Settings;

/// The DCC page of the settings: what happens when another user requests a chat or offers a
/// file, where received files go, and whether the user's own offers are passive. Edits go
/// straight into the settings record.
class DccPage : public QWidget {
    Q_OBJECT
  public:
    DccPage(Settings& settings, std::filesystem::path programFolder, QWidget* parent = nullptr);

  protected:
    // The record may be reloaded while the page is hidden: it is shown afresh on view.
    void showEvent(QShowEvent* event) override;

  private:
    QGroupBox* choiceGroup(const QString& title, const char* name, const QStringList& choices,
                           int& stored);
    QGroupBox* buildFiles();
    QGroupBox* buildOffers();
    void showRecord();

    Settings& m_settings;
    std::filesystem::path m_programFolder;
    std::vector<std::function<void()>> m_showers;  // each puts one control in step
};

}  // namespace nalvo
