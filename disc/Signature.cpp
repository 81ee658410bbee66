#include "disc/Signature.h"

#include "disc/IsoImage.h"
#include "platform/posix/PosixSpawn.h"
#include "project/ProjectFileIO.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace velmo {

namespace {

using TToolRun = platform::TCommandRun;

// Runs a tool with `input` on its standard input and its two outputs read together, for at most
// the signing time limit, and only while `keepGoing` says so: a tool that waits for ever (a
// time-stamping server that never answers) is stopped, and so is one whose publishing the user
// cancelled.
TToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input,
                 const std::function<bool()>& keepGoing)
{
    TToolRun run = platform::posix::RunAndCapture(arguments, input, SigningTimeLimit(), keepGoing);
    if (run.Status == 127 && run.Output.empty())
        run.Started = false;
    return run;
}

// The run of a signing tool, or why it failed to give one.
TToolRun RunSigningTool(const std::vector<std::string>& arguments, const std::string& input,
                        const std::function<bool()>& keepGoing, const std::string& waitingFor = {})
{
    TToolRun run = RunTool(arguments, input, keepGoing);
    if (!run.Started)
        throw EPublishError("Cannot sign Setup.exe: " + arguments.front() + " is not installed");
    if (run.Cancelled)
        throw EPublishCancelled("Cancelled: nothing was written");
    if (run.TimedOut)
        throw EPublishError("Cannot sign Setup.exe: " + (waitingFor.empty() ? arguments.front() : waitingFor) +
                            " did not answer within " + std::to_string(SigningTimeLimit()) + " seconds");
    return run;
}

// The value after `key` on the first line holding it, trimmed.
std::string ValueAfter(const std::string& text, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = text.find(key, from);
    if (at == std::string::npos)
        return {};
    const std::size_t start = text.find_first_not_of(" \t:=", at + key.size());
    const std::size_t end = text.find('\n', at);
    if (start == std::string::npos || start >= end)
        return {};
    std::string value = text.substr(start, end - start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
        value.pop_back();
    return value;
}

struct TCertificate {
    std::string Subject;
    std::string NotAfter;
    bool Expired = false;
    bool CodeSigning = false;
};

// The extended key usages a certificate names, as openssl names them ("Code Signing"); the
// extension's own lines, never the certificate's text that its owner chose (the subject).
std::vector<std::string> KeyUsages(const std::string& extension)
{
    std::vector<std::string> usages;
    const std::size_t header = extension.find("Extended Key Usage");
    if (header == std::string::npos)
        return usages;
    std::size_t at = extension.find('\n', header);
    while (at != std::string::npos && at + 1 < extension.size()) {
        const std::size_t end = extension.find('\n', at + 1);
        std::string line = extension.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        at = end;
        for (std::size_t from = 0; from <= line.size();) {
            const std::size_t comma = line.find(',', from);
            std::string usage = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            usage.erase(0, usage.find_first_not_of(" \t"));
            usage.erase(usage.find_last_not_of(" \t\r") + 1);
            if (!usage.empty())
                usages.push_back(usage);
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
    }
    return usages;
}

// Reads the signing certificate out of the PKCS#12 file.
TCertificate ReadCertificate(const TSigning& signing, const std::function<bool()>& keepGoing)
{
    // A FIFO or a device would keep the tool reading for ever.
    if (const auto problem = SourceFileProblem(signing.Certificate))
        throw EPublishError("Cannot sign Setup.exe: the certificate " + signing.Certificate + ": " + *problem);
    if (signing.Password.size() > MaxSigningPassword)
        throw EPublishError("Cannot sign Setup.exe: the password has " + std::to_string(signing.Password.size()) +
                            " characters; the signing tools read at most " + std::to_string(MaxSigningPassword));
    // An empty password is given as such; any other through the pipe.
    const std::string passwordFrom = signing.Password.empty() ? "pass:" : "stdin";
    const TToolRun pem = RunSigningTool(
        {"openssl", "pkcs12", "-in", signing.Certificate, "-passin", passwordFrom, "-nokeys", "-clcerts"},
        signing.Password, keepGoing);
    if (pem.Status != 0) {
        if (pem.Output.find("invalid password") != std::string::npos ||
            pem.Output.find("mac verify") != std::string::npos)
            throw EPublishError(
                "Cannot sign Setup.exe: the password of the certificate " + signing.Certificate +
                (signing.Password.empty() ? " is needed (--sign-password-file, or typed at a terminal)" : " is wrong"));
        throw EPublishError("Cannot sign Setup.exe: the certificate " + signing.Certificate +
                            " cannot be read as a PKCS#12 file");
    }
    // The key, encrypted again on its way out, so that it never passes the pipe in the clear.
    const TToolRun key = RunSigningTool({"openssl", "pkcs12", "-in", signing.Certificate, "-passin", passwordFrom,
                                         "-nocerts", "-passout", "pass:only-to-see-that-there-is-one"},
                                        signing.Password, keepGoing);
    if (key.Status != 0 || key.Output.find("PRIVATE KEY-----") == std::string::npos) {
        const TToolRun any =
            RunSigningTool({"openssl", "pkcs12", "-in", signing.Certificate, "-passin", passwordFrom, "-nokeys"},
                           signing.Password, keepGoing);
        throw EPublishError("Cannot sign Setup.exe: the file " + signing.Certificate +
                            (any.Output.find("-----BEGIN CERTIFICATE-----") == std::string::npos
                                 ? " holds no certificate"
                                 : " holds a certificate but not its private key"));
    }
    // The certificate of that key.
    if (pem.Output.find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        throw EPublishError("Cannot sign Setup.exe: the file " + signing.Certificate +
                            " holds no certificate for its key");
    // Each field from a run of its own: the subject is the owner's text, and is only shown.
    auto field = [&](const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"openssl", "x509", "-noout"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunSigningTool(arguments, pem.Output, keepGoing);
    };
    TCertificate certificate;
    certificate.Subject = ValueAfter(field({"-subject", "-nameopt", "utf8,sep_comma_plus"}).Output, "subject=");
    certificate.NotAfter = ValueAfter(field({"-enddate"}).Output, "notAfter=");
    // Its exit status says whether it has expired.
    certificate.Expired = field({"-checkend", "0"}).Status != 0;
    const auto usages = KeyUsages(field({"-ext", "extendedKeyUsage"}).Output);
    certificate.CodeSigning = std::find(usages.begin(), usages.end(), "Code Signing") != usages.end();
    return certificate;
}

} // namespace

bool SigningAvailable()
{
    return true;
}

int SigningTimeLimit()
{
    const char* limit = std::getenv("VELMO_SIGN_TIME_LIMIT");
    const int seconds = limit ? std::atoi(limit) : 0;
    return seconds > 0 ? seconds : 60;
}

void SignProgram(const TSigning& signing, const std::string& description, const std::string& program,
                 const std::string& signedProgram, const std::function<bool()>& keepGoing)
{
    const TCertificate certificate = ReadCertificate(signing, keepGoing);
    if (certificate.Expired)
        throw EPublishError("Cannot sign Setup.exe: the certificate of " + certificate.Subject + " expired on " +
                            certificate.NotAfter);
    if (!certificate.CodeSigning)
        throw EPublishError("Cannot sign Setup.exe: the certificate of " + certificate.Subject +
                            " is not for code signing");
    std::vector<std::string> arguments = {"osslsigncode", "sign",       "-pkcs12", signing.Certificate,
                                          "-readpass",    "/dev/stdin", "-h",      "sha256",
                                          "-n",           description};
    if (!signing.Timestamp.empty()) {
        arguments.push_back("-ts");
        arguments.push_back(signing.Timestamp);
    }
    for (const auto& file : {"-in", "-out"}) {
        arguments.push_back(file);
        arguments.push_back(file == std::string("-in") ? program : signedProgram);
    }
    ::unlink(signedProgram.c_str());
    TToolRun run;
    try {
        run = RunSigningTool(arguments, signing.Password, keepGoing,
                             signing.Timestamp.empty() ? "" : "the time-stamping server " + signing.Timestamp);
    } catch (...) {
        ::unlink(signedProgram.c_str());
        throw;
    }
    if (run.Status != 0) {
        ::unlink(signedProgram.c_str());
        const bool timestampFailed = !signing.Timestamp.empty() && (run.Output.find("imestamp") != std::string::npos ||
                                                                    run.Output.find("TSA") != std::string::npos ||
                                                                    run.Output.find("connect") != std::string::npos);
        if (timestampFailed)
            throw EPublishError("Cannot sign Setup.exe: the time-stamping server " + signing.Timestamp +
                                " did not answer");
        const std::string why = run.Output.substr(0, run.Output.find('\n'));
        throw EPublishError("Cannot sign Setup.exe: " + (why.empty() ? std::string("osslsigncode failed") : why));
    }
}

} // namespace velmo
