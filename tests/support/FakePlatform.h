/*
 * Answers platform calls from public fields and keeps a small registry in memory. Keys, DeniedKeys
 * and Values are its shared state: OpenKey can add a key, writes need that key to be there
 * already, and reads, existence checks and deletes then look in Values. Tests may fill the three
 * directly to set the scene, or inspect them after the program has run.
 */
#pragma once
// A recording stand-in for the platform layer: tests set what Windows would answer and read back
// what the program asked of it. Installed for the lifetime of the object.

#include "platform/Platform.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace velmo {

class FakePlatform : public platform::IPlatform {
public:
    using Root = platform::RegistryRoot;
    using Result = platform::RegistryResult;
    using Value = std::variant<std::uint32_t, std::string>;
    using ValueKey = std::tuple<Root, std::string, std::string>; // root, key, name

    FakePlatform() { platform::SetPlatform(this); }
    // Clears the installed platform whichever object is installed, so two of these should not
    // overlap: the end of one would uninstall the other.
    ~FakePlatform() override { platform::SetPlatform(nullptr); }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // What the fake answers.
    std::string ModuleFileAnswer = "D:\\Setup.exe";
    std::string ProgramDriveAnswer = "D:";
    std::string SetupDataFileAnswer = "D:\\Setup.DAT";
    // Matched as exact text: unlike on Windows, "D:\\A.exe" and "d:\\a.exe" are different files
    // here.
    std::set<std::string> ExistingFiles;
    std::uint16_t LangId = 0x0409;
    platform::OsVersion VersionAnswer{true, 2, 10, 0};
    bool ProcessStarts = true;
    bool ShellOpens = true;
    // Neither values nor subkeys imply a key: a value put straight into Values can be read, yet
    // OpenKey without create and writes still give NotFound until its key is listed here.
    std::set<std::tuple<Root, std::string>> Keys;       // keys that exist
    // Looked at by OpenKey, writes, ValueExists and DeleteValue. ReadDword and ReadString ignore
    // it, so a denied key's values stay readable.
    std::set<std::tuple<Root, std::string>> DeniedKeys; // keys the user may not open with full access
    std::map<ValueKey, Value> Values;

    // What the program asked.
    std::vector<std::string> StartedProcesses; // the command lines
    std::vector<std::string> StartedPrograms;  // the programs named with them
    std::vector<std::string> ShellOpened;
    std::vector<std::string> FileChecks;

    std::string ModuleFileName() override { return ModuleFileAnswer; }
    std::string ProgramDrive() override { return ProgramDriveAnswer; }
    std::string SetupDataFilePath() override { return SetupDataFileAnswer; }
    bool FileExists(const std::string& path) override
    {
        // Recorded before the lookup, so checks for missing files are listed too.
        FileChecks.push_back(path);
        return ExistingFiles.count(path) > 0;
    }
    // Messages show paths through this; by default as they are.
    std::function<std::string(const std::string&)> DisplayPathAnswer;
    std::string DisplayPath(const std::string& text) override
    {
        // An empty std::function throws when called, hence the test first.
        return DisplayPathAnswer ? DisplayPathAnswer(text) : text;
    }
    std::uint16_t UserDefaultLangID() override { return LangId; }
    platform::OsVersion Version() override { return VersionAnswer; }
    bool StartProcess(const std::string& program, const std::string& commandLine) override
    {
        // Both lists grow together, also when ProcessStarts is false, so the same index in each
        // describes one call.
        StartedPrograms.push_back(program);
        StartedProcesses.push_back(commandLine);
        return ProcessStarts;
    }
    bool OpenWithShell(const std::string& target) override
    {
        ShellOpened.push_back(target);
        return ShellOpens;
    }

    Result OpenKey(Root root, const std::string& key, bool create) override
    {
        // Denial comes before existence: a key that is both denied and absent gives AccessDenied,
        // and create does not add it.
        if (DeniedKeys.count({root, key}))
            return Result::AccessDenied;
        if (!Keys.count({root, key})) {
            if (!create)
                return Result::NotFound;
            Keys.insert({root, key});
        }
        return Result::Ok;
    }
    Result ReadDword(Root root, const std::string& key, const std::string& name, std::uint32_t& value) override
    {
        auto it = Values.find({root, key, name});
        if (it == Values.end())
            return Result::NotFound;
        // No conversion is made: a stored string "1" gives WrongType here. On any result but Ok,
        // `value` keeps what the caller put in it.
        if (!std::holds_alternative<std::uint32_t>(it->second))
            return Result::WrongType;
        value = std::get<std::uint32_t>(it->second);
        return Result::Ok;
    }
    Result ReadString(Root root, const std::string& key, const std::string& name, std::string& value) override
    {
        auto it = Values.find({root, key, name});
        if (it == Values.end())
            return Result::NotFound;
        if (!std::holds_alternative<std::string>(it->second))
            return Result::WrongType;
        value = std::get<std::string>(it->second);
        return Result::Ok;
    }
    Result WriteDword(Root root, const std::string& key, const std::string& name, std::uint32_t value) override
    {
        return Write(root, key, name, value);
    }
    Result WriteString(Root root, const std::string& key, const std::string& name, const std::string& value) override
    {
        return Write(root, key, name, value);
    }
    Result ValueExists(Root root, const std::string& key, const std::string& name) override
    {
        if (DeniedKeys.count({root, key}))
            return Result::AccessDenied;
        return Values.count({root, key, name}) ? Result::Ok : Result::NotFound;
    }
    Result DeleteValue(Root root, const std::string& key, const std::string& name) override
    {
        if (DeniedKeys.count({root, key}))
            return Result::AccessDenied;
        // erase returns 1 or 0, so deleting the same value twice gives Ok, then NotFound. The key
        // itself stays in Keys.
        return Values.erase({root, key, name}) ? Result::Ok : Result::NotFound;
    }

    // The value stored under root\key\name, if any.
    const Value* Stored(Root root, const std::string& key, const std::string& name) const
    {
        // The pointer leads into the map: it holds until that value is deleted, and a later write
        // to the same name changes what it shows.
        auto it = Values.find({root, key, name});
        return it == Values.end() ? nullptr : &it->second;
    }

private:
    // Both public writes end here; the type of their argument picks the variant's alternative,
    // which the reads later check.
    Result Write(Root root, const std::string& key, const std::string& name, Value value)
    {
        if (DeniedKeys.count({root, key}))
            return Result::AccessDenied;
        if (!Keys.count({root, key}))
            return Result::NotFound;
        // Replaces an earlier value even of the other type: after a number and then a string under
        // one name, ReadDword gives WrongType.
        Values[{root, key, name}] = std::move(value);
        return Result::Ok;
    }
};

} // namespace velmo
