#pragma once

#include "profile/file/FileSystem.h"
#include "profile/file/PosixFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// The real file system with a hand on every call, for the save's fault trials:
//  - FailCall / FailFirst: one call fails with an errno (EIO, ENOSPC) without reaching the disk;
//  - CutPowerAt: the machine stops just before a call; that call and every later one fail, and
//    PossibleStates() tells every state the disk may be found in at the next start.
//
// The crash model behind PossibleStates, for one directory: a file's content is on the disk as of
// its last fsync (or as written, if the disk was quick); the directory's changes (creations,
// renames, links, removals) since its last fsync reached the disk in any subset (kept in order,
// skipping what no longer applies). Files are followed by identity, so a hard link and a rename
// keep their content. All paths used must lie in the directory given.
namespace profile_testing {

enum class FileCall { Exists, ReadAll, OpenForWriting, Write, Sync, Close, Rename, Link, Remove, SyncDirectory, List };

inline const char* CallName(FileCall call) {
    switch (call) {
    case FileCall::Exists: return "exists";
    case FileCall::ReadAll: return "read";
    case FileCall::OpenForWriting: return "open";
    case FileCall::Write: return "write";
    case FileCall::Sync: return "fsync";
    case FileCall::Close: return "close";
    case FileCall::Rename: return "rename";
    case FileCall::Link: return "link";
    case FileCall::Remove: return "remove";
    case FileCall::SyncDirectory: return "fsync directory";
    case FileCall::List: return "list";
    }
    return "?";
}

struct CallRecord {
    FileCall call;
    std::string file;   // the file's name (the first one for a rename or link)
    std::error_code result;
};

// File name -> content.
using DirectoryState = std::map<std::string, std::vector<std::uint8_t>>;

inline DirectoryState ReadDirectory(const std::filesystem::path& dir) {
    DirectoryState state;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        state[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return state;
}

inline void WriteDirectory(const std::filesystem::path& dir, const DirectoryState& state) {
    for (const auto& [name, bytes] : state) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

inline std::string Describe(const DirectoryState& state) {
    std::string text = "{";
    for (const auto& [name, bytes] : state) text += " " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    return text + " }";
}

class FaultyFileSystem final : public profile::FileSystem {
public:
    // Starts from `dir` as it is now, all of it on the disk.
    explicit FaultyFileSystem(std::filesystem::path dir) : _dir(std::move(dir)) {
        for (const auto& [name, bytes] : ReadDirectory(_dir)) {
            const int id = _nextId++;
            _names[name] = id;
            _content[id] = _durableContent[id] = bytes;
        }
        _durableNames = _names;
    }

    // The call with this number (counting every call from 0) fails with `error`.
    void FailCall(std::size_t index, std::errc error) {
        _failAt = index;
        _failWith = std::make_error_code(error);
    }
    // The first call of this kind fails with `error`.
    void FailFirst(FileCall call, std::errc error) {
        _failKind = call;
        _failWith = std::make_error_code(error);
    }
    // The power goes just before the call with this number.
    void CutPowerAt(std::size_t index) { _cutAt = index; }

    const std::vector<CallRecord>& Calls() const { return _calls; }

    // Every state the directory may be found in after a power cut now.
    std::vector<DirectoryState> PossibleStates() const {
        if (_pending.size() > 16) throw std::logic_error("too many directory changes since its last fsync to try every subset");
        std::set<DirectoryState> states;
        for (std::uint32_t subset = 0; subset < (1u << _pending.size()); ++subset) {
            std::map<std::string, int> names = _durableNames;
            for (std::size_t i = 0; i < _pending.size(); ++i)
                if (subset & (1u << i)) Apply(_pending[i], names);
            for (const auto* content : {&_durableContent, &_content}) {
                DirectoryState state;
                for (const auto& [name, id] : names) state[name] = content->at(id);
                states.insert(std::move(state));
            }
        }
        return {states.begin(), states.end()};
    }

    std::error_code Exists(const std::filesystem::path& path, bool& exists) override {
        return Run(FileCall::Exists, path, [&] { return _disk.Exists(path, exists); });
    }
    std::error_code ReadAll(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) override {
        return Run(FileCall::ReadAll, path, [&] { return _disk.ReadAll(path, maxBytes, bytes); });
    }
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override {
        return Run(FileCall::OpenForWriting, path, [&] {
            const auto error = _disk.OpenForWriting(path, handle);
            if (error) return error;
            const std::string name = Name(path);
            auto found = _names.find(name);
            if (found == _names.end()) {
                const int id = _nextId++;
                found = _names.emplace(name, id).first;
                _durableContent[id] = {};
                _pending.push_back({Op::Create, name, {}, id});
            }
            _content[found->second].clear();   // emptied; on the disk only once synced
            _handles[handle] = {found->second, name};
            return error;
        });
    }
    std::error_code Write(Handle handle, std::span<const std::uint8_t> bytes) override {
        return Run(FileCall::Write, HandleName(handle), [&] {
            const auto error = _disk.Write(handle, bytes);
            if (!error) {
                auto& content = _content[_handles.at(handle).id];
                content.insert(content.end(), bytes.begin(), bytes.end());
            }
            return error;
        });
    }
    std::error_code Sync(Handle handle) override {
        return Run(FileCall::Sync, HandleName(handle), [&] {
            const auto error = _disk.Sync(handle);
            if (!error) _durableContent[_handles.at(handle).id] = _content[_handles.at(handle).id];
            return error;
        });
    }
    std::error_code Close(Handle handle) override {
        const std::string name = HandleName(handle);
        // A descriptor is released even when the call fails, or when the power is gone.
        if (_calls.size() >= _cutAt || ShouldFail(FileCall::Close)) _disk.Close(handle);
        return Run(FileCall::Close, name, [&] { return _disk.Close(handle); });
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Run(FileCall::Rename, from, [&] {
            const auto error = _disk.Rename(from, to);
            if (!error) Record({Op::Rename, Name(from), Name(to), 0});
            return error;
        });
    }
    std::error_code Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Run(FileCall::Link, from, [&] {
            const auto error = _disk.Link(from, to);
            if (!error) Record({Op::Link, Name(from), Name(to), 0});
            return error;
        });
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        return Run(FileCall::Remove, path, [&] {
            const auto error = _disk.Remove(path);
            if (!error) Record({Op::Remove, Name(path), {}, 0});
            return error;
        });
    }
    std::error_code SyncDirectory(const std::filesystem::path& directory) override {
        return Run(FileCall::SyncDirectory, directory, [&] {
            const auto error = _disk.SyncDirectory(directory);
            if (!error) {
                _durableNames = _names;
                _pending.clear();
            }
            return error;
        });
    }
    std::error_code List(const std::filesystem::path& directory, std::vector<std::string>& names) override {
        return Run(FileCall::List, directory, [&] { return _disk.List(directory, names); });
    }

private:
    enum class Op { Create, Rename, Link, Remove };
    struct DirectoryChange {
        Op op;
        std::string name, to;
        int id;   // Create
    };
    struct OpenFile {
        int id;
        std::string name;
    };

    static std::string Name(const std::filesystem::path& path) { return path.filename().string(); }
    std::string HandleName(Handle handle) const {
        const auto found = _handles.find(handle);
        return found == _handles.end() ? "?" : found->second.name;
    }

    static void Apply(const DirectoryChange& change, std::map<std::string, int>& names) {
        const auto from = names.find(change.name);
        switch (change.op) {
        case Op::Create:
            if (from == names.end()) names[change.name] = change.id;
            break;
        case Op::Rename:
            if (from == names.end()) break;
            names[change.to] = from->second;
            names.erase(change.name);
            break;
        case Op::Link:
            if (from != names.end() && !names.contains(change.to)) names[change.to] = from->second;
            break;
        case Op::Remove:
            if (from != names.end()) names.erase(from);
            break;
        }
    }

    void Record(const DirectoryChange& change) {
        Apply(change, _names);
        _pending.push_back(change);
    }

    bool ShouldFail(FileCall call) const {
        return _calls.size() == _failAt || (_failKind && *_failKind == call && !_failedKind);
    }

    template <class Body>
    std::error_code Run(FileCall call, const std::filesystem::path& path, Body&& body) {
        std::error_code result;
        if (_calls.size() >= _cutAt) {
            result = std::make_error_code(std::errc::io_error);   // nothing reaches the disk any more
        } else if (ShouldFail(call)) {
            result = _failWith;
            if (_failKind == call) _failedKind = true;
        } else {
            result = body();
        }
        _calls.push_back({call, Name(path), result});
        return result;
    }

    profile::PosixFileSystem _disk;
    std::filesystem::path _dir;
    std::size_t _failAt = SIZE_MAX;
    std::optional<FileCall> _failKind;
    bool _failedKind = false;
    std::error_code _failWith;
    std::size_t _cutAt = SIZE_MAX;
    std::vector<CallRecord> _calls;

    int _nextId = 0;
    std::map<std::string, int> _names;          // as the directory is now
    std::map<std::string, int> _durableNames;   // as of its last fsync
    std::vector<DirectoryChange> _pending;      // since then, in order
    std::map<int, std::vector<std::uint8_t>> _content;
    std::map<int, std::vector<std::uint8_t>> _durableContent;
    std::map<FileSystem::Handle, OpenFile> _handles;
};

} // namespace profile_testing
