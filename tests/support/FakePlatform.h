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
    ~FakePlatform() override { platform::SetPlatform(nullptr); }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // What the fake answers.
    std::string moduleFileName = "D:\\Setup.exe";
    std::string programDrive = "D:";
    std::string setupDataFilePath = "D:\\Setup.DAT";
    std::set<std::string> existingFiles;
    std::uint16_t langId = 0x0409;
    platform::OsVersion version{true, 2, 10, 0};
    bool processStarts = true;
    bool shellOpens = true;
    std::set<std::tuple<Root, std::string>> keys;       // keys that exist
    std::set<std::tuple<Root, std::string>> deniedKeys; // keys the user may not open with full access
    std::map<ValueKey, Value> values;

    // What the program asked.
    std::vector<std::string> startedProcesses; // the command lines
    std::vector<std::string> startedPrograms;  // the programs named with them
    std::vector<std::string> shellOpened;
    std::vector<std::string> fileChecks;

    std::string ModuleFileName() override { return moduleFileName; }
    std::string ProgramDrive() override { return programDrive; }
    std::string SetupDataFilePath() override { return setupDataFilePath; }
    bool FileExists(const std::string& path) override
    {
        fileChecks.push_back(path);
        return existingFiles.count(path) > 0;
    }
    // Messages show paths through this; by default as they are.
    std::function<std::string(const std::string&)> displayPath;
    std::string DisplayPath(const std::string& text) override { return displayPath ? displayPath(text) : text; }
    std::uint16_t UserDefaultLangID() override { return langId; }
    platform::OsVersion Version() override { return version; }
    bool StartProcess(const std::string& program, const std::string& commandLine) override
    {
        startedPrograms.push_back(program);
        startedProcesses.push_back(commandLine);
        return processStarts;
    }
    bool OpenWithShell(const std::string& target) override
    {
        shellOpened.push_back(target);
        return shellOpens;
    }

    Result OpenKey(Root root, const std::string& key, bool create) override
    {
        if (deniedKeys.count({root, key}))
            return Result::AccessDenied;
        if (!keys.count({root, key})) {
            if (!create)
                return Result::NotFound;
            keys.insert({root, key});
        }
        return Result::Ok;
    }
    Result ReadDword(Root root, const std::string& key, const std::string& name, std::uint32_t& value) override
    {
        auto it = values.find({root, key, name});
        if (it == values.end())
            return Result::NotFound;
        if (!std::holds_alternative<std::uint32_t>(it->second))
            return Result::WrongType;
        value = std::get<std::uint32_t>(it->second);
        return Result::Ok;
    }
    Result ReadString(Root root, const std::string& key, const std::string& name, std::string& value) override
    {
        auto it = values.find({root, key, name});
        if (it == values.end())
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
        if (deniedKeys.count({root, key}))
            return Result::AccessDenied;
        return values.count({root, key, name}) ? Result::Ok : Result::NotFound;
    }
    Result DeleteValue(Root root, const std::string& key, const std::string& name) override
    {
        if (deniedKeys.count({root, key}))
            return Result::AccessDenied;
        return values.erase({root, key, name}) ? Result::Ok : Result::NotFound;
    }

    // The value stored under root\key\name, if any.
    const Value* Stored(Root root, const std::string& key, const std::string& name) const
    {
        auto it = values.find({root, key, name});
        return it == values.end() ? nullptr : &it->second;
    }

private:
    Result Write(Root root, const std::string& key, const std::string& name, Value value)
    {
        if (deniedKeys.count({root, key}))
            return Result::AccessDenied;
        if (!keys.count({root, key}))
            return Result::NotFound;
        values[{root, key, name}] = std::move(value);
        return Result::Ok;
    }
};

} // namespace velmo
