/*
 * Signs a Windows program and reads a signature back by running openssl and osslsigncode as child
 * processes. RunTool carries each run: it feeds the tool's standard input, collects what it prints
 * and reports how it ended, and the other functions draw their answers from that text. Signing
 * reads the certificate first, so an expired or unsuitable one is refused before osslsigncode
 * starts. TSignedProgram gives a caller one path to use: the given program when no signing is
 * wanted, otherwise a signed copy in a temporary folder that is removed with the object.
 */
#include "disc/uSignature.h"

#include "disc/uIsoImage.h"
#include "project/uProjectFileIO.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

// What one run gave back. Callers that report a missing tool test `started` first, since `status`
// tells nothing about the tool unless it ran.
struct TToolRun {
    bool started = false;
    int status = -1; // the exit status; -1 when it did not end normally
    std::string output;
};

// Runs a tool with `input` on its standard input and its two outputs read together.
TToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input)
{
    TToolRun run;
    int in[2];
    int out[2];
    // The close-on-exec flag keeps the original pipe ends out of the tool; the copies dup2 makes
    // as 0, 1 and 2 do not carry it. Without the flag the tool would hold the writing end of its
    // own input and never see that input end.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return run;
    }
    // Built before the fork, so that the child only has to redirect its streams and start the
    // tool. The pointers refer into `arguments`, and the closing null is what execvp stops at.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The child's two ends are already closed above, so only ours are left to close.
    if (child < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return run;
    }
    run.started = true;
    // A tool that ends early must not end us through a broken pipe.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    // A write may take only part of the input, so `done` moves on by what was taken. An
    // interrupted call is tried again; any other failure, such as a tool that has closed its
    // input, ends the feeding, and the output is still read.
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    std::signal(SIGPIPE, previous);
    char buffer[4096];
    // Ends when no process holds the writing end any more. That is why our own copy of out[1] was
    // closed after the fork: with it open, this loop would wait for ever.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The child exits with 127 when execvp fails, and prints nothing. That pair is reported as a
    // tool that never started; 127 with some output counts as the tool's own failure.
    if (run.status == 127 && run.output.empty())
        run.started = false;
    return run;
}

// The value after `key` on the first line holding it, trimmed.
std::string ValueAfter(const std::string& text, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = text.find(key, from);
    if (at == std::string::npos)
        return {};
    // Skips what separates key and value: "Subject: /CN=Example" gives "/CN=Example".
    const std::size_t start = text.find_first_not_of(" \t:=", at + key.size());
    const std::size_t end = text.find('\n', at);
    // The line break is not among the skipped characters, so a key with nothing after it yields an
    // empty value, not the next line's text.
    if (start == std::string::npos || start >= end)
        return {};
    std::string value = text.substr(start, end - start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
        value.pop_back();
    return value;
}

struct TCertificate {
    std::string subject;
    std::string notAfter;
    bool expired = false;
    bool codeSigning = false;
};

// Reads the signing certificate out of the PKCS#12 file.
TCertificate ReadCertificate(const TSigning& signing)
{
    // A FIFO or a device would keep the tool reading for ever.
    if (const std::string problem = SourceFileProblem(signing.certificate); !problem.empty())
        throw EPublishError("Cannot sign Setup.exe: the certificate " + signing.certificate + ": " + problem);
    // An empty password is given as such; any other through the pipe.
    const std::string passwordFrom = signing.password.empty() ? "pass:" : "stdin";
    // A password that is not empty goes through the pipe because arguments can be seen in the
    // process list. The private key is left out of the output, as only the certificate is needed
    // here.
    const TToolRun pem =
        RunTool({"openssl", "pkcs12", "-in", signing.certificate, "-passin", passwordFrom, "-nokeys", "-clcerts"},
                signing.password);
    if (!pem.started)
        throw EPublishError("Cannot sign Setup.exe: openssl is not installed");
    if (pem.status != 0) {
        // The exit status does not tell a wrong password from an unreadable file, so the tool's
        // wording decides.
        if (pem.output.find("invalid password") != std::string::npos ||
            pem.output.find("mac verify") != std::string::npos)
            throw EPublishError(
                "Cannot sign Setup.exe: the password of the certificate " + signing.certificate +
                (signing.password.empty() ? " is needed (--sign-password-file, or typed at a terminal)" : " is wrong"));
        throw EPublishError("Cannot sign Setup.exe: the certificate " + signing.certificate +
                            " cannot be read as a PKCS#12 file");
    }
    const TToolRun x509 = RunTool({"openssl", "x509", "-noout", "-subject", "-enddate", "-ext", "extendedKeyUsage",
                                   "-nameopt", "utf8,sep_comma_plus", "-checkend", "0"},
                                  pem.output);
    TCertificate certificate;
    certificate.subject = ValueAfter(x509.output, "subject=");
    certificate.notAfter = ValueAfter(x509.output, "notAfter=");
    // With "-checkend 0" openssl says either "will expire" or "will not expire"; only the first
    // holds this text. The exit status also reflects that answer, so it is not taken as a failure
    // here.
    certificate.expired = x509.output.find("will expire") != std::string::npos;
    certificate.codeSigning = x509.output.find("Code Signing") != std::string::npos;
    if (certificate.subject.empty())
        throw EPublishError("Cannot sign Setup.exe: the certificate " + signing.certificate + " holds no certificate");
    return certificate;
}

} // namespace

bool SigningAvailable()
{
    return true;
}

void SignProgram(const TSigning& signing, const std::string& description, const std::string& program,
                 const std::string& signedProgram)
{
    const TCertificate certificate = ReadCertificate(signing);
    if (certificate.expired)
        throw EPublishError("Cannot sign Setup.exe: the certificate of " + certificate.subject + " expired on " +
                            certificate.notAfter);
    if (!certificate.codeSigning)
        throw EPublishError("Cannot sign Setup.exe: the certificate of " + certificate.subject +
                            " is not for code signing");
    // The password is read from the pipe RunTool fills, which keeps it off the command line here
    // too.
    std::vector<std::string> arguments = {"osslsigncode", "sign",       "-pkcs12", signing.certificate,
                                          "-readpass",    "/dev/stdin", "-h",      "sha256",
                                          "-n",           description};
    if (!signing.timestamp.empty()) {
        arguments.push_back("-ts");
        arguments.push_back(signing.timestamp);
    }
    // Adds "-in" with the program and "-out" with the signed copy. The comparison goes through
    // std::string so that text is compared, not addresses.
    for (const auto& file : {"-in", "-out"}) {
        arguments.push_back(file);
        arguments.push_back(file == std::string("-in") ? program : signedProgram);
    }
    ::unlink(signedProgram.c_str());
    const TToolRun run = RunTool(arguments, signing.password);
    if (!run.started)
        throw EPublishError("Cannot sign Setup.exe: osslsigncode is not installed");
    if (run.status != 0) {
        ::unlink(signedProgram.c_str());
        // The first letter is left out so that "Timestamp" and "timestamp" both match. The server
        // is blamed only when one was asked for.
        const bool timestampFailed = !signing.timestamp.empty() && (run.output.find("imestamp") != std::string::npos ||
                                                                    run.output.find("TSA") != std::string::npos ||
                                                                    run.output.find("connect") != std::string::npos);
        if (timestampFailed)
            throw EPublishError("Cannot sign Setup.exe: the time-stamping server " + signing.timestamp +
                                " did not answer");
        const std::string why = run.output.substr(0, run.output.find('\n'));
        throw EPublishError("Cannot sign Setup.exe: " + (why.empty() ? std::string("osslsigncode failed") : why));
    }
}

TSignatureInfo ReadSignature(const std::string& program)
{
    TSignatureInfo info;
    // The exit status is not used: the answer comes from the printed text alone.
    const TToolRun run = RunTool({"osslsigncode", "verify", "-in", program}, "");
    if (!run.started) {
        info.problem = "osslsigncode is not installed";
        return info;
    }
    // A file changed after signing is told by its digest; the tool then names no signer.
    if (run.output.find("Signature Index") == std::string::npos && run.output.find("Signer #0:") == std::string::npos)
        return info;
    info.isSigned = true;
    info.intact = run.output.find("MISMATCH") == std::string::npos;
    // Searching from the signer's heading keeps the subject or date of a certificate printed
    // earlier from being taken for the signer's.
    if (const std::size_t signer = run.output.find("Signer #0:"); signer != std::string::npos) {
        info.signer = ValueAfter(run.output, "Subject", signer);
        info.validUntil = ValueAfter(run.output, "notAfter", signer);
    }
    return info;
}

TSignedProgram::TSignedProgram(const TSigning& signing, const std::string& description, const std::string& program)
    : path(program)
{
    if (!signing.Wanted())
        return;
    const char* temporary = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name afterwards.
    // An empty TMPDIR counts as unset.
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/velmo-sign-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw EPublishError("Cannot sign Setup.exe: no temporary folder");
    folder = pattern;
    path = folder + "/Setup.exe";
    // The destructor does not run for an object whose constructor throws, so the folder has to be
    // removed here.
    try {
        SignProgram(signing, description, program, path);
    } catch (...) {
        Remove();
        throw;
    }
}

TSignedProgram::~TSignedProgram()
{
    Remove();
}

void TSignedProgram::Remove()
{
    // An empty `folder` means that `path` is the caller's own program, which must not be deleted.
    // Clearing it below also makes a second call do nothing.
    if (folder.empty())
        return;
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
    folder.clear();
}
