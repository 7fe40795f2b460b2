#include "core/scripts/script_library.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "core/chat/status_line.h"
#include "core/common/text.h"

namespace nalvo {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNumberedCopies = 999;

bool listed(const std::vector<ScriptEntry>& entries, const std::string& name) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ScriptEntry& entry) { return equalsNoCase(entry.name, name); });
}

bool fileExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

bool isPlainObjectName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

ScriptLibrary::ScriptLibrary(fs::path programFolder, StatusLine& statusLine)
    : m_programFolder(std::move(programFolder)), m_statusLine(statusLine) {}

fs::path ScriptLibrary::objectPath(const std::string& name) const {
    return objectsFolder() / (name + ".obj");
}

void ScriptLibrary::loadscript(const std::string& fileName) {
    m_current = fileName;
    m_shownName = fileName;
    m_entries.clear();
    IniFile file;
    const Result loaded = file.loadFile(scriptsFolder() / fileName);
    if (!loaded.ok())
        m_statusLine.add("Can't read the script " + fileName + " (" + loaded.message() + ").");
    std::size_t missing = 0;
    // A script may list one object many times: its file is looked for once.
    std::unordered_map<std::string, bool> exists;
    for (ScriptEntry& entry : readScriptEntries(file)) {
        const auto [known, fresh] = exists.try_emplace(entry.name, false);
        if (fresh)
            known->second = isPlainObjectName(entry.name) && fileExists(objectPath(entry.name));
        if (known->second)
            m_entries.push_back(std::move(entry));
        else
            ++missing;
    }
    if (missing > 0)
        m_statusLine.add("Script " + fileName + ": " + std::to_string(missing) +
                         " object(s) not found were left out.");
    rebuildobjects();
}

void ScriptLibrary::loadLast(const std::string& last) {
    const std::string fileName = last + ".sct";
    if (isPlainObjectName(last) && fileExists(scriptsFolder() / fileName)) loadscript(fileName);
}

void ScriptLibrary::newScript() {
    m_entries.clear();
    m_current.clear();
    m_shownName = "NewScript";
    rebuildobjects();
}

Result ScriptLibrary::saveScript(const std::string& chosen) {
    const std::string name = fs::path(chosen).filename().string();
    if (!isPlainObjectName(name)) return Result::failure("not a file name: " + chosen);
    std::error_code error;
    fs::create_directories(scriptsFolder(), error);
    const fs::path path = scriptsFolder() / name;
    IniFile file;
    if (Result loaded = file.loadFile(path); !loaded.ok()) return loaded;
    writeScriptEntries(file, m_entries);
    if (Result saved = file.saveFile(path); !saved.ok()) return saved;
    m_current = name;
    m_shownName = name;
    changed();
    return Result::success();
}

std::optional<std::string> ScriptLibrary::addObject(const std::string& name) {
    if (!isPlainObjectName(name)) return std::nullopt;
    if (!listed(m_entries, name)) {
        m_entries.push_back({name, false});
        rebuildobjects();
        return name;
    }
    const std::optional<IniFile> original = readObject(name);
    const ScriptKindInfo* kind =
        original ? findScriptKind(original->readString(kDataSection, "type", "")) : nullptr;
    for (int n = 1; n <= kMaxNumberedCopies; ++n) {
        const std::string fresh = name + std::to_string(n);
        // An object file of that name that is not listed is someone's work: never overwritten.
        if (listed(m_entries, fresh) || fileExists(objectPath(fresh))) continue;
        if (kind) {
            if (const Result made = newobjectfile(fresh, *kind); !made.ok()) {
                m_statusLine.add("Can't create the object " + fresh + " (" + made.message() + ").");
                return std::nullopt;
            }
        }
        m_entries.push_back({fresh, false});
        rebuildobjects();
        return fresh;
    }
    return std::nullopt;
}

Result ScriptLibrary::createObject(const std::string& name, ScriptKind kind) {
    if (!isPlainObjectName(name)) return Result::failure("Invalid Name.  Select another Name.");
    if (fileExists(objectPath(name)))
        return Result::failure("That Script Object Name is already exists.  Select another Name.");
    if (Result made = newobjectfile(name, scriptKindInfo(kind)); !made.ok()) return made;
    m_entries.push_back({name, true});
    rebuildobjects();
    return Result::success();
}

void ScriptLibrary::deleteObject(std::size_t index) {
    if (index >= m_entries.size()) return;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    rebuildobjects();
}

std::size_t ScriptLibrary::moveUp(std::size_t index) {
    if (index == 0 || index >= m_entries.size()) return index;
    std::swap(m_entries[index], m_entries[index - 1]);
    rebuildobjects();
    return index - 1;
}

std::size_t ScriptLibrary::moveDown(std::size_t index) {
    if (index + 1 >= m_entries.size()) return index;
    std::swap(m_entries[index], m_entries[index + 1]);
    rebuildobjects();
    return index + 1;
}

void ScriptLibrary::setEnabled(std::size_t index, bool enabled) {
    if (index >= m_entries.size() || m_entries[index].enabled == enabled) return;
    m_entries[index].enabled = enabled;
    rebuildobjects();
}

ScriptLibrary::RenameOutcome ScriptLibrary::renameObject(std::size_t index,
                                                         const std::string& newName) {
    if (index >= m_entries.size()) return RenameOutcome::Refused;
    const std::string oldName = m_entries[index].name;
    if (fileExists(objectPath(newName))) return RenameOutcome::Exists;
    std::error_code error;
    if (!isPlainObjectName(newName)) return RenameOutcome::Refused;
    fs::rename(objectPath(oldName), objectPath(newName), error);
    if (error) return RenameOutcome::Refused;
    m_entries[index].name = newName;
    for (const fs::directory_entry& item : fs::directory_iterator(scriptsFolder(), error)) {
        if (item.path().extension() != ".sct") continue;
        IniFile script;
        if (!script.loadFile(item.path()).ok()) continue;
        if (!renameScriptEntries(script, oldName, newName)) continue;
        if (const Result saved = script.saveFile(item.path()); !saved.ok())
            m_statusLine.add("Can't save the script " + item.path().filename().string() + " (" +
                             saved.message() + ").");
    }
    rebuildobjects();
    return RenameOutcome::Renamed;
}

std::optional<IniFile> ScriptLibrary::readObject(const std::string& name) const {
    if (!isPlainObjectName(name) || !fileExists(objectPath(name))) return std::nullopt;
    IniFile file;
    if (!file.loadFile(objectPath(name)).ok()) return std::nullopt;
    return file;
}

Result ScriptLibrary::writeObject(const std::string& name, const IniFile& file) {
    if (!isPlainObjectName(name)) return Result::failure("not a file name: " + name);
    Result saved = file.saveFile(objectPath(name));
    rebuildobjects();
    return saved;
}

std::vector<std::string> ScriptLibrary::objectNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& item : fs::directory_iterator(objectsFolder(), error))
        if (item.path().extension() == ".obj") {
            const std::string file = item.path().filename().string();
            names.push_back(file.substr(0, file.find('.')));
        }
    std::sort(names.begin(), names.end());
    return names;
}

void ScriptLibrary::rebuildobjects() {
    m_active.clear();
    // Each object file is read once however often the script lists it.
    std::unordered_map<std::string, std::optional<ActiveObject>> built;
    for (const ScriptEntry& entry : m_entries) {
        if (!entry.enabled) continue;
        const auto [object, fresh] = built.try_emplace(entry.name);
        if (fresh) object->second = buildObject(entry.name);
        if (object->second) m_active.push_back(*object->second);
    }
    changed();
}

std::optional<ActiveObject> ScriptLibrary::buildObject(const std::string& name) {
    IniFile file;
    if (const Result loaded = file.loadFile(objectPath(name)); !loaded.ok()) {
        m_statusLine.add("Can't read the script object " + name + " (" + loaded.message() + ").");
        return std::nullopt;
    }
    std::optional<ActiveObject> object = buildScriptObject(file);
    if (object)
        object->name = name;
    else
        m_statusLine.add("The script object " + name + " is of no known kind and does nothing.");
    return object;
}

Result ScriptLibrary::newobjectfile(const std::string& name, const ScriptKindInfo& kind) {
    std::error_code error;
    fs::create_directories(objectsFolder(), error);
    IniFile file;
    file.writeString(kDataSection, "type", kind.type);
    for (const ScriptKey& key : kind.keys)
        file.writeString(kDataSection, key.name, key.initial);
    return file.saveFile(objectPath(name));
}

}  // namespace nalvo
