#pragma once

#include <QWidget>
#include <cstddef>

#include "core/common/signal.h"
#include "core/events/event_sounds.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;

namespace nalvo {

class FileChooser;

/// The sound page: the events with their switches and linked sound files, the toolbar that
/// links, unlinks, plays and stops sounds, and the switch that sends the user's sound requests
/// privately. List changes go to the event sounds model, the switch to the settings record.
class SoundPage : public QWidget {
    Q_OBJECT
  public:
    SoundPage(EventSounds& sounds, Settings::Sound& settings, FileChooser& chooser,
              QWidget* parent = nullptr);

  private:
    void rebuild();
    QCheckBox* switchBox(const char* name, const QString& text, const QString& tip, bool& stored);
    void showEntry(std::size_t index);
    int selectedRow() const;
    void linkSelected();
    void chooseSoundFolder();
    void entryEdited(QListWidgetItem* item);

    EventSounds& m_sounds;
    Settings::Sound& m_settings;
    FileChooser& m_chooser;
    QListWidget* m_list = nullptr;
    QCheckBox* m_acceptRequests = nullptr;
    QCheckBox* m_privateRequests = nullptr;
    Signal<std::size_t>::Connection m_entryChanged;
    Signal<>::Connection m_listReset;
};

}  // namespace nalvo
