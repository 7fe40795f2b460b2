/*
 * Keeps one sound-list entry per event, whose text is the event name, optionally followed by " - "
 * and a file, and copies the list to and from the sound settings record. Raising an event searches
 * the entries by case-insensitive substring and plays the first linked, switched-on match, on the
 * wave or MIDI player chosen by the file name. Page edits rewrite one entry and fire entryChanged;
 * load fires listReset. Remembered folders are written straight into the record.
 */
#include "core/events/event_sounds.h"

#include <utility>

#include "core/events/sound_file_lookup.h"
#include "core/settings/sound_folder.h"

namespace nalvo {

namespace fs = std::filesystem;

namespace {

// The first occurrence splits an entry's text, so everything after it, including any later " - ",
// belongs to the file.
constexpr std::string_view kLink = " - ";

// ASCII-only lower-casing: bytes outside A–Z, including UTF-8 sequences, pass unchanged.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The event name of an entry: its text before the first "-", without the blanks around it.
std::string eventPart(std::string_view text) {
    // With no '-' the whole text is kept, because find gives npos and substr takes everything:
    // "Join" stays "Join", and "Join - a.wav" becomes "Join".
    return trimmed(text.substr(0, text.find('-')));
}

// Folders are remembered with a closing separator, as the dialogs hand them back.
std::string folderOf(const std::string& file) {
    std::string folder = fs::path(file).parent_path().string();
    // A bare name such as "a.wav" has an empty parent and yields an empty folder, not "/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

EventSounds::EventSounds(SoundOutput& output, Settings::Sound& record, fs::path programFolder)
    : m_output(output), m_record(record), m_programFolder(std::move(programFolder)) {
    for (std::size_t i = 0; i < kEventCount; ++i)
        m_entries[i].text = std::string(eventList()[i].name);
}

void EventSounds::load() {
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const SoundEntry& stored = m_record.events[i];
        std::string text(eventList()[i].name);
        // Only a non-empty stored file gets the link, so an unlinked event stays the bare name,
        // which entryFile reads as no file.
        if (!stored.file.empty()) text += std::string(kLink) + stored.file;
        m_entries[i] = {stored.on, std::move(text)};
    }
    listReset();
}

void EventSounds::store() const {
    // The event names are not stored: only the switch and the file after the link go back, and
    // load rebuilds the names from eventList.
    for (std::size_t i = 0; i < kEventCount; ++i)
        m_record.events[i] = {m_entries[i].on, entryFile(i)};
}

std::string EventSounds::entryFile(std::size_t index) const {
    if (index >= kEventCount) return {};
    const std::string& text = m_entries[index].text;
    const auto link = text.find(kLink);
    if (link == std::string::npos) return {};
    return trimmed(std::string_view(text).substr(link + kLink.size()));
}

bool EventSounds::RaiseEventSound(std::string_view eventName,
                                  std::optional<SoundGate> conversation) {
    // Without a gate the event is not tied to a conversation and may always sound.
    if (conversation && !(conversation->active && conversation->soundon)) return false;
    // An empty name would be contained in every entry and sound the first linked one.
    if (eventName.empty()) return false;
    const std::string wanted = lowered(eventName);
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const SoundListEntry& entry = m_entries[i];
        if (!entry.on || entry.text.find(kLink) == std::string::npos) continue;
        // The event name must be a substring of the lowered whole entry text, file part included,
        // and the first entry in eventList order wins.
        if (lowered(entry.text).find(wanted) == std::string::npos) continue;
        // The file is taken as the user linked it: lower-casing it would name a file that
        // does not exist on a case-sensitive file system.
        return PlaySoundFile(eventList()[i].interrupts, entryFile(i));
    }
    return false;
}

bool EventSounds::PlaySoundFile(bool interrupts, const std::string& file) {
    if (file.empty()) return false;
    // Any name containing ".wav" anywhere goes to the wave player, for example "a.wav.mid".
    const bool wave = lowered(file).find(".wav") != std::string::npos;
    SoundPlayer& player = wave ? m_output.wavePlayer() : m_output.midiPlayer();
    if (!interrupts && player.isPlaying()) return false;
    // Both steps must succeed; a failed open skips play and returns false.
    return player.open(openablePath(file).string()) && player.play();
}

bool EventSounds::playRequestedSound(std::string_view file) {
    const auto found = findFileInFolder(soundFolder(), file);
    if (!found) return false;
    // The result of playing is ignored, so the return value only tells whether the folder held the
    // file.
    PlaySoundFile(true, found->string());
    return true;
}

fs::path EventSounds::soundFolder() const {
    return resolveSoundFolder(m_record, m_programFolder);
}

void EventSounds::linkSound(std::size_t index, const std::string& file) {
    if (index >= kEventCount || file.empty()) return;
    m_record.soundDialogPath = folderOf(file);
    m_entries[index].text = eventPart(m_entries[index].text) + std::string(kLink) + file;
    entryChanged(index);
}

void EventSounds::unlinkSound(std::size_t index) {
    if (index >= kEventCount) return;
    // Unlinking also switches the entry off, while linkSound leaves the switch as it was.
    m_entries[index] = {false, eventPart(m_entries[index].text)};
    entryChanged(index);
}

void EventSounds::setEnabled(std::size_t index, bool on) {
    if (index >= kEventCount || m_entries[index].on == on) return;
    m_entries[index].on = on;
    entryChanged(index);
}

void EventSounds::playEntry(std::size_t index) {
    PlaySoundFile(true, entryFile(index));
}

void EventSounds::setDefaultSoundFolder(const std::string& chosenFile) {
    if (chosenFile.empty()) return;
    m_record.defaultSoundPath = folderOf(chosenFile);
}

void EventSounds::stopAllSounds() {
    for (SoundPlayer* player : {&m_output.wavePlayer(), &m_output.midiPlayer()})
        if (player->isPlaying()) player->stop();
}

fs::path EventSounds::openablePath(const std::string& file) const {
    fs::path path(file);
    // A relative stored path is based at the program folder, not the working directory; its letter
    // case is then resolved one component at a time.
    if (path.is_relative()) path = m_programFolder / path;
    return resolveFileCase(path);
}

}  // namespace nalvo
