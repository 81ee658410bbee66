#pragma once
// Authenticode signatures of the disc's Setup.exe: signing with the maker's PKCS#12 certificate
// through the standard tools (osslsigncode signs, openssl reads the certificate), and what a
// signed program says about its signer, read without tools. The password goes to the tools
// through a pipe, never on a command line.

#include <functional>
#include <string>

namespace velmo {

struct TSigning {
    std::string Certificate; // the PKCS#12 file; empty: none
    std::string Password;
    std::string Timestamp; // a time-stamping server's URL (RFC 3161); empty: none
    std::string Command;   // a sign command (disc/SignCommand.h), in place of a certificate; empty: none
    bool Wanted() const { return !Certificate.empty() || !Command.empty(); }
};

// Whether this build signs programs (the tools run on POSIX only).
bool SigningAvailable();

// Signs `program` into `signedProgram` with SHA-256 and `description` (UTF-8) as the signature's
// description. Fails with EPublishError saying why (a wrong password, a certificate that expired
// or is not for code signing, a time-stamping server that does not answer within the time limit,
// the tool's own complaint), naming neither the password nor more than the files. `keepGoing` is
// asked while the tools run; when it answers false they are stopped and EPublishCancelled thrown.
void SignProgram(const TSigning& signing, const std::string& description, const std::string& program,
                 const std::string& signedProgram, const std::function<bool()>& keepGoing = {});

// How long one signing tool may run: 60 seconds, or VELMO_SIGN_TIME_LIMIT seconds.
int SigningTimeLimit();
// The longest password the signing tools read.
constexpr std::size_t MaxSigningPassword = 1023;

// The program that goes on a disc: `program` itself, or a copy of it named `name` signed as
// `signing` asks (with the certificate or by the sign command), in a private temporary folder that
// is removed with this object. Fails as SignProgram or RunSignCommand does.
class TSignedProgram {
public:
    TSignedProgram(const TSigning& signing, const std::string& description, const std::string& program,
                   const std::function<bool()>& keepGoing = {}, const std::string& name = "Setup.exe");
    ~TSignedProgram();
    TSignedProgram(const TSignedProgram&) = delete;
    TSignedProgram& operator=(const TSignedProgram&) = delete;
    const std::string& Path() const { return path; }
    // What the sign command wrote; empty without one.
    const std::string& Output() const { return output; }

private:
    void Remove();
    std::string path;
    std::string folder;
    std::string output;
};

struct TSignatureInfo {
    bool IsSigned = false;
    bool Intact = false;    // the signature still covers the file
    std::string Signer;     // the signing certificate's subject
    std::string ValidUntil; // its last day: "Dec 31 23:59:59 2027 GMT"
    std::string Problem;    // why nothing could be read (an unreadable file, a damaged signature)
    bool Forged = false;    // the signature is not the certificate's: damaged or made by another key
    std::string Unchecked;  // why the signer's signature was not checked ("an ECDSA signature"); empty: checked
};
// Read from the program's own certificate table (disc/Authenticode.h), on every system.
TSignatureInfo ReadSignature(const std::string& program);

// One line about a program's signature: "Setup.exe is signed by CN=..., its certificate is valid
// until ..." or "Setup.exe is not signed".
std::string SignatureText(const std::string& name, const TSignatureInfo& info);

} // namespace velmo
