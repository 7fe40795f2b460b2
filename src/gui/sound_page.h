#pragma once

#include <QWidget>
#include <cstddef>

#include "core/common/signal.h"
#include "core/events/event_sounds.h"

class QListWidget;
class QListWidgetItem;

namespace nalvo {

class FileChooser;

/// The sound page: the events with their switches and linked sound files, and the toolbar
/// that links, unlinks, plays and stops sounds. Every change goes to the event sounds model.
class SoundPage : public QWidget {
    Q_OBJECT
  public:
    SoundPage(EventSounds& sounds, FileChooser& chooser, QWidget* parent = nullptr);

  private:
    void rebuild();
    void showEntry(std::size_t index);
    int selectedRow() const;
    void linkSelected();
    void chooseSoundFolder();
    void entryEdited(QListWidgetItem* item);

    EventSounds& m_sounds;
    FileChooser& m_chooser;
    QListWidget* m_list = nullptr;
    Signal<std::size_t>::Connection m_entryChanged;
    Signal<>::Connection m_listReset;
};

}  // namespace nalvo
