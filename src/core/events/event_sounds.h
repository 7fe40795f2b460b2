#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/event_list.h"
#include "core/common/signal.h"
#include "core/ports/sound.h"
#include "core/settings/settings.h"

namespace nalvo {

/// One row of the sound list: its switch and its text, "<event> - <sound file>" when a file is
/// linked or the bare event name when none is.
struct SoundListEntry {
    bool on = false;
    std::string text;
    bool operator==(const SoundListEntry&) const = default;
};

/// The two flags of a conversation that decide whether its events may sound: it is the one
/// displayed, and its sounds are switched on ("Enable for this Chat").
struct SoundGate {
    bool active = false;
    bool soundon = true;
};

/// The user's event sounds: the sound list of the sound page, the lookup of an event's sound
/// and the playing of sound files on the wave and MIDI players. Relative sound paths are taken
/// from the program folder. The folders it remembers live in the settings record itself, so
/// that everything else reading them sees a change at once.
class EventSounds {
  public:
    /// `record` is the sound section of the client's settings; it outlives this object.
    EventSounds(SoundOutput& output, Settings::Sound& record, std::filesystem::path programFolder);

    /// Builds the sound list from the settings record.
    void load();
    /// Writes the sound list back into the settings record.
    void store() const;

    const std::array<SoundListEntry, kEventCount>& entries() const { return m_entries; }
    /// The linked file of an entry (the text after " - ", trimmed); empty when none is.
    std::string entryFile(std::size_t index) const;

    /// Plays the sound of the first switched-on, linked entry whose text contains the event
    /// name (any case). With a conversation, only when it is displayed and its sounds are on.
    /// Returns whether a sound started.
    bool RaiseEventSound(std::string_view eventName, std::optional<SoundGate> conversation = {});
    /// Plays a file: names containing ".wav" on the wave player, others on the MIDI player.
    /// Without `interrupts` nothing happens while that player is busy. A file that cannot be
    /// opened passes silently; returns whether the sound started.
    bool PlaySoundFile(bool interrupts, const std::string& file);
    /// Plays the file another user asked for from the default sound folder (interrupting).
    /// Returns whether the folder holds such a file; see findFileInFolder for what is refused.
    bool playRequestedSound(std::string_view file);
    /// The default sound folder as it is used (see `resolveSoundFolder`).
    std::filesystem::path soundFolder() const;

    // Sound page operations on entry `index` (out-of-range indexes are ignored).
    /// Links a chosen file; the entry's switch keeps its state and the file's folder is
    /// remembered for the next file dialog.
    void linkSound(std::size_t index, const std::string& file);
    /// Cuts the entry back to its event name and switches it off.
    void unlinkSound(std::size_t index);
    void setEnabled(std::size_t index, bool on);
    /// Plays the entry's file (interrupting), as "Play this sound" and a double click do.
    void playEntry(std::size_t index);
    /// The folder of a chosen file becomes the default sound folder.
    void setDefaultSoundFolder(const std::string& chosenFile);
    /// Stops each player that is playing.
    void stopAllSounds();

    /// The folder the sound page's "Link event to a Sound" dialog opens in.
    const std::string& soundDialogFolder() const { return m_record.soundDialogPath; }
    /// The default sound folder as stored (empty while none is set).
    const std::string& defaultSoundFolder() const { return m_record.defaultSoundPath; }

    Signal<std::size_t> entryChanged;  ///< the text or switch of one entry changed
    Signal<> listReset;                ///< the whole list was rebuilt

  private:
    std::filesystem::path openablePath(const std::string& file) const;

    SoundOutput& m_output;
    Settings::Sound& m_record;
    std::filesystem::path m_programFolder;
    std::array<SoundListEntry, kEventCount> m_entries{};
};

}  // namespace nalvo
