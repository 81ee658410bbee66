/*
 * Reads a PE program from start to end and reports who signed it, whether its bytes still match
 * the signed digest and whether the signer's RSA signature holds. ReadAuthenticode drives the
 * steps: ReadHead takes the first bytes, LayoutOf finds the fields in them, DigestPass hashes the
 * program while collecting the certificate table, and ParseSignedData walks that table's DER with
 * Next and Expect. The steps share one read position, so DigestPass has to follow ReadHead
 * directly. Inside ParseSignedData, FindSigner must supply the certificate's key before
 * CheckSignerSignature can use it. A failure ends up as text in the result's Problem.
 */
#include "disc/Authenticode.h"

#include "digest/Digest.h"
#include "disc/Rsa.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

namespace {

// ---- The PE file's headers ----

std::uint32_t Little32(const std::string& bytes, std::size_t at)
{
    // Each char goes through uint8_t first: where char is signed, a byte such as 0x90 would
    // otherwise widen to 0xffffff90 and fill the upper bits. The lowest byte comes first, so 80 00
    // 00 00 reads as 128. The bounds are the caller's business: at + 3 must be inside the string.
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

std::uint16_t Little16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1])
                                                                                 << 8);
}

// Where the headers put the fields the digest leaves out, and the certificate table.
struct TLayout {
    // A file offset, 64 bits wide so that sums built on a 32-bit header offset near 4 GiB cannot
    // wrap.
    std::uint64_t Checksum = 0;    // the optional header's CheckSum (4 bytes)
    std::uint64_t SecurityDir = 0; // the certificate table's directory entry (8 bytes)
    std::uint32_t TableAt = 0;     // the table's file offset and size; 0: not signed
    std::uint32_t TableSize = 0;
};

// The headers are within the first 64 KiB of any program a linker writes.
constexpr std::size_t HeaderBytes = 64 * 1024;

// There are three outcomes: nullopt with the reason in `problem`, a layout with TableSize 0 for an
// unsigned program, or a layout whose table has been checked to end inside the file and to be no
// larger than MaxCertificateTable.
std::optional<TLayout> LayoutOf(const std::string& head, std::uint64_t fileSize, std::string& problem)
{
    // Set before the tests so that the early returns need no text of their own; cleared once the
    // headers are recognised.
    problem = "it is not a Windows program";
    if (head.size() < 0x40 || head[0] != 'M' || head[1] != 'Z')
        return std::nullopt;
    // This offset comes from the file itself, so the next test must pass before anything at `pe`
    // is read: 24 bytes of signature and file header, then the 2 bytes of the magic number.
    const std::uint64_t pe = Little32(head, 0x3c);
    if (pe + 24 + 2 > head.size() || head.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        return std::nullopt;
    const std::uint64_t optional = pe + 24;
    const std::uint16_t magic = Little16(head, optional);
    if (magic != 0x10b && magic != 0x20b)
        return std::nullopt;
    // The 64-bit format (0x20b) has wider fields ahead of the directory count. With pe = 128 the
    // optional header starts at 152, so its count is at 260, its directories at 264, the
    // certificate table's entry at 296 and the checksum at 216.
    const std::uint64_t countAt = optional + (magic == 0x20b ? 108 : 92);
    const std::uint64_t directories = countAt + 4;
    // The certificate table's entry is the fifth, so five entries of 8 bytes must be in the head.
    // This also covers the count in front of them, which is read below.
    if (directories + 5 * 8 > head.size())
        return std::nullopt;
    problem.clear();
    TLayout layout;
    layout.Checksum = optional + 64;
    layout.SecurityDir = directories + 4 * 8;
    if (Little32(head, countAt) < 5)
        return layout; // no certificate table entry: not signed
    layout.TableAt = Little32(head, layout.SecurityDir);
    layout.TableSize = Little32(head, layout.SecurityDir + 4);
    // A half-filled entry counts as no table. Both fields are zeroed so that callers need to test
    // only TableSize.
    if (layout.TableAt == 0 || layout.TableSize == 0) {
        layout.TableAt = layout.TableSize = 0;
        return layout;
    }
    // The sum is taken in 64 bits: 0xfffffff0 + 0x20 would wrap to 0x10 in 32 bits and pass. The
    // table must also start behind its own directory entry, so the two fields left out of the
    // digest lie before it.
    if (layout.TableAt < layout.SecurityDir + 8 || layout.TableAt + std::uint64_t{layout.TableSize} > fileSize ||
        layout.TableSize > MaxCertificateTable) {
        problem = "its certificate table lies outside the file";
        return std::nullopt;
    }
    return layout;
}

// ---- DER ----

struct TDer {
    // Points into bytes owned elsewhere, such as the certificate table's string, which must
    // outlive it. Copying a TDer copies just the pointer and the size, so a method can walk its
    // own copy while the caller's stays where it was.
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    bool Empty() const { return Size == 0; }
    std::string Bytes() const { return {reinterpret_cast<const char*>(Data), Size}; }
};

struct TElement {
    std::uint8_t Tag = 0;
    TDer Content;
    TDer Whole; // tag and length included
};

// Takes the next element off the front of `in`; false when it is not well-formed DER.
bool Next(TDer& in, TElement& out)
{
    if (in.Size < 2)
        return false;
    // Kept because Whole starts at the tag, while `in` moves on below. `in` changes only on
    // success; out.Tag may already be set when Next fails.
    const std::uint8_t* start = in.Data;
    out.Tag = in.Data[0];
    if ((out.Tag & 0x1f) == 0x1f)
        return false; // tags of more than one byte: none in a signature
    std::size_t length = in.Data[1];
    std::size_t header = 2;
    // Long form: the low seven bits say how many length bytes follow. For 30 82 01 0a there are
    // two, so the length is 0x010a = 266 and the header takes 4 bytes.
    if (length & 0x80) {
        const std::size_t bytes = length & 0x7f;
        if (bytes == 0 || bytes > 4 || in.Size < 2 + bytes)
            return false; // an indefinite length is BER, not DER
        length = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            length = length << 8 | in.Data[2 + i];
        header += bytes;
    }
    // The header is known to fit, so this subtraction cannot wrap, whereas header + length could
    // where size_t has 32 bits.
    if (length > in.Size - header)
        return false;
    out.Content = {in.Data + header, length};
    out.Whole = {start, header + length};
    in.Data += header + length;
    in.Size -= header + length;
    return true;
}

// The next element, which must have tag `tag`.
bool Expect(TDer& in, std::uint8_t tag, TElement& out)
{
    // An element with another tag has been taken off `in` all the same. A caller that wants to try
    // a second tag has to use Next and look at Tag itself, as FindSigner does for the version.
    return Next(in, out) && out.Tag == tag;
}

constexpr std::uint8_t Sequence = 0x30, Set = 0x31, Integer = 0x02, Oid = 0x06, OctetString = 0x04;
// Both have the same value, since the tag byte does not show which kind of tagging is used. The
// two names tell the reader whether another element is wrapped inside (Context0) or the content
// follows at once (Context0Implicit).
constexpr std::uint8_t Context0 = 0xa0, Context0Implicit = 0xa0;

std::string OidText(const TDer& oid)
{
    // Each number is spread over bytes of seven bits, with the top bit set on all but its last
    // byte. 2a 86 48 gives 42, then 6 * 128 + 72 = 840, and so the text "1.2.840".
    std::string text;
    std::uint64_t value = 0;
    bool first = true;
    for (std::size_t i = 0; i < oid.Size; ++i) {
        // Up to this bound the shift by seven still fits in 64 bits. The "?" equals none of the
        // OIDs compared with, so an oversized number simply matches nothing.
        if (value > (std::uint64_t{1} << 56))
            return "?";
        value = value << 7 | (oid.Data[i] & 0x7f);
        if (oid.Data[i] & 0x80)
            continue;
        if (first) {
            // The first number packs two parts as 40 * top + second. The top part is held at 2
            // because under 2 the second part may exceed 39: 85 gives "2.5", and 120 gives "2.40"
            // rather than "3.0".
            const std::uint64_t top = std::min<std::uint64_t>(value / 40, 2);
            text = std::to_string(top) + "." + std::to_string(value - 40 * top);
            first = false;
        } else {
            text += "." + std::to_string(value);
        }
        value = 0;
    }
    return text;
}

// ---- What the signature says ----

void AppendUtf8(std::string& out, std::uint32_t c)
{
    // A line break in a certificate's name comes out as the four visible characters \x0a, so it
    // cannot split the line the name is shown in. The buffer of 8 holds those four and the closing
    // zero.
    if (c < 0x20 || c == 0x7f) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
        out += escaped;
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes e2 82 ac.
        out.push_back(static_cast<char>(0xe0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x110000) {
        out.push_back(static_cast<char>(0xf0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        // Nothing is encoded above U+10FFFF, so the replacement character U+FFFD takes the place
        // of such a value. Only UniversalString, with its four bytes a character, can bring one
        // here.
        out += "\xef\xbf\xbd";
    }
}

// A name's value as UTF-8, control characters escaped.
std::string StringValue(const TElement& value)
{
    std::string text;
    const TDer& d = value.Content;
    switch (value.Tag) {
    case 0x1e: // BMPString: UTF-16 big-endian
        // The condition asks for a whole pair, so an odd byte at the end is left out instead of
        // being read past.
        for (std::size_t i = 0; i + 1 < d.Size; i += 2)
            AppendUtf8(text, static_cast<std::uint32_t>(d.Data[i]) << 8 | d.Data[i + 1]);
        break;
    case 0x1c: // UniversalString: UTF-32 big-endian
        for (std::size_t i = 0; i + 3 < d.Size; i += 4)
            AppendUtf8(text, static_cast<std::uint32_t>(d.Data[i]) << 24 |
                                 static_cast<std::uint32_t>(d.Data[i + 1]) << 16 |
                                 static_cast<std::uint32_t>(d.Data[i + 2]) << 8 | d.Data[i + 3]);
        break;
    case 0x0c: { // UTF8String: kept when it is UTF-8, else taken as Latin-1
        bool valid = true;
        for (std::size_t i = 0; i < d.Size && valid;) {
            const std::uint8_t c = d.Data[i];
            // The sequence's length from its first byte: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3,
            // 11110xxx 4. A byte that can start none gives 0, which makes `valid` false and ends
            // the loop.
            const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            valid = n > 0 && i + n <= d.Size;
            for (std::size_t k = 1; valid && k < n; ++k)
                valid = (d.Data[i + k] & 0xc0) == 0x80;
            // Single bytes go through AppendUtf8 so that control characters are escaped here too;
            // longer sequences are already UTF-8 and are copied.
            if (valid && n == 1)
                AppendUtf8(text, c);
            else if (valid)
                text.append(reinterpret_cast<const char*>(d.Data + i), n);
            i += n;
        }
        if (valid)
            break;
        // The part before the bad byte has already been appended and would otherwise appear twice,
        // since the default case starts again at the first byte.
        text.clear();
        [[fallthrough]];
    }
    default: // PrintableString, IA5String, T61String...: one byte a character
        for (std::size_t i = 0; i < d.Size; ++i)
            AppendUtf8(text, d.Data[i]);
        break;
    }
    return text;
}

// An attribute that is not in the table keeps its dotted number as its name, so it still shows up
// in the signer's text.
std::string AttributeName(const std::string& oid)
{
    static const std::pair<const char*, const char*> names[] = {
        {"2.5.4.3", "CN"},           {"2.5.4.6", "C"},      {"2.5.4.7", "L"},
        {"2.5.4.8", "ST"},           {"2.5.4.10", "O"},     {"2.5.4.11", "OU"},
        {"2.5.4.5", "serialNumber"}, {"2.5.4.9", "street"}, {"1.2.840.113549.1.9.1", "emailAddress"}};
    for (const auto& [dotted, name] : names)
        if (oid == dotted)
            return name;
    return oid;
}

// "CN=Velmo, O=Velmo Ltd, C=DE", in the order the name holds its parts.
std::string NameText(TDer name)
{
    // A name is a sequence of sets, most of them with one type and value pair. `name` is a copy,
    // so the caller's element is not used up. Walking stops at the first element of an unexpected
    // kind and what was read so far is returned.
    std::string text;
    TElement rdn;
    while (Next(name, rdn) && rdn.Tag == Set) {
        TDer parts = rdn.Content;
        TElement part;
        bool firstOfSet = true;
        while (Next(parts, part) && part.Tag == Sequence) {
            TDer fields = part.Content;
            TElement type, value;
            if (!Expect(fields, Oid, type) || !Next(fields, value))
                break;
            // Pairs of one set are joined with " + " and sets with ", ": a set of CN and OU
            // followed by a set with O gives "CN=A + OU=B, O=C".
            text += text.empty() ? "" : firstOfSet ? ", " : " + ";
            text += AttributeName(OidText(type.Content)) + "=" + StringValue(value);
            firstOfSet = false;
        }
    }
    return text;
}

// "Dec 31 23:59:59 2027 GMT", as the usual tools print a certificate's time.
std::string TimeText(const TElement& time)
{
    // A two-digit year is widened first, so both forms continue as YYYYMMDDhhmmss. Years below 50
    // belong to this century: "271231235959" becomes "20271231235959", while "99..." becomes
    // "1999...". Anything else, or a shorter text, gives an empty string.
    std::string t = time.Content.Bytes();
    if (time.Tag == 0x17 && t.size() >= 12) // UTCTime: YYMMDDhhmmss
        t.insert(0, t.compare(0, 2, "50") < 0 ? "20" : "19");
    else if (time.Tag != 0x18 || t.size() < 14) // GeneralizedTime: YYYYMMDDhhmmss
        return {};
    // With 14 digits made sure of, the stoi calls below cannot throw and the substr positions are
    // in range.
    for (std::size_t i = 0; i < 14; ++i)
        if (t[i] < '0' || t[i] > '9')
            return {};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = std::stoi(t.substr(4, 2));
    if (month < 1 || month > 12)
        return {};
    const int day = std::stoi(t.substr(6, 2));
    char text[48];
    std::snprintf(text, sizeof text, "%s %2d %s:%s:%s %s GMT", months[month - 1], day, t.substr(8, 2).c_str(),
                  t.substr(10, 2).c_str(), t.substr(12, 2).c_str(), t.substr(0, 4).c_str());
    return text;
}

// What ParseSignedData collects for ReadAuthenticode. DigestOid and Digest speak of the program's
// bytes, the key fields of the signer's certificate. When Unchecked holds a reason, Forged stays
// false and says nothing about the signature.
struct TSignedData {
    std::string DigestOid; // of the file's digest the signature names
    std::string Digest;
    std::string Signer;     // the signing certificate's subject
    std::string ValidUntil; // its last day
    std::string KeyOid;     // the certificate's kind of key
    std::string Modulus;    // RSA keys: the modulus and the public exponent
    std::string Exponent;
    bool Forged = false;   // the signer's signature is not the certificate's
    std::string Unchecked; // why it was not checked; empty: checked
};

// The OIDs of SHA-1, SHA-256, SHA-384 and SHA-512. For another one, CheckSignerSignature leaves
// the signature unchecked, while ReadAuthenticode reports a problem, since it cannot compare the
// file's digest.
std::optional<TDigest::TKind> DigestKind(const std::string& oid)
{
    if (oid == "1.3.14.3.2.26")
        return TDigest::TKind::Sha1;
    if (oid == "2.16.840.1.101.3.4.2.1")
        return TDigest::TKind::Sha256;
    if (oid == "2.16.840.1.101.3.4.2.2")
        return TDigest::TKind::Sha384;
    if (oid == "2.16.840.1.101.3.4.2.3")
        return TDigest::TKind::Sha512;
    return std::nullopt;
}

std::string DigestOf(TDigest::TKind kind, const std::string& bytes)
{
    TDigest digest(kind);
    digest.Add(bytes.data(), bytes.size());
    return digest.Finish();
}

// The DER of a PKCS#1 DigestInfo up to the digest's own bytes.
std::string DigestInfoPrefix(TDigest::TKind kind)
{
    // The lengths are given because the texts contain zero bytes, where a plain C string would
    // end. With its digest appended, the SHA-256 form is 19 + 32 = 51 bytes long.
    switch (kind) {
    case TDigest::TKind::Sha1: return std::string("\x30\x21\x30\x09\x06\x05\x2b\x0e\x03\x02\x1a\x05\x00\x04\x14", 15);
    case TDigest::TKind::Sha256:
        return std::string("\x30\x31\x30\x0d\x06\x09\x60\x86\x48\x01\x65\x03\x04\x02\x01\x05\x00\x04\x20", 19);
    case TDigest::TKind::Sha384:
        return std::string("\x30\x41\x30\x0d\x06\x09\x60\x86\x48\x01\x65\x03\x04\x02\x02\x05\x00\x04\x30", 19);
    case TDigest::TKind::Sha512:
        return std::string("\x30\x51\x30\x0d\x06\x09\x60\x86\x48\x01\x65\x03\x04\x02\x03\x05\x00\x04\x40", 19);
    }
    return {};
}

// The value of the messageDigest attribute among the signer's authenticated attributes.
std::optional<std::string> MessageDigest(TDer attributes)
{
    // Attributes of other types are passed over; the first one that fits supplies the value. The
    // value sits in a SET, which is why there is one more level to open.
    TElement attribute;
    while (Expect(attributes, Sequence, attribute)) {
        TDer parts = attribute.Content;
        TElement type, values, value;
        if (Expect(parts, Oid, type) && OidText(type.Content) == "1.2.840.113549.1.9.4" && Expect(parts, Set, values)) {
            TDer inner = values.Content;
            if (Expect(inner, OctetString, value))
                return value.Content.Bytes();
        }
    }
    return std::nullopt;
}

// Whether the signer signed this content: the messageDigest attribute is the content's digest, and
// the RSA signature over the attributes (as a SET) is the certificate key's, in PKCS#1 v1.5 form.
void CheckSignerSignature(TSignedData& out, const std::string& digestOid, const TElement& content,
                          const TElement& attributes, const std::string& signature)
{
    // The cases that cannot be computed come first and set only Unchecked, so a signature of an
    // unsupported kind is not called forged.
    const auto kind = DigestKind(digestOid);
    if (!kind) {
        out.Unchecked = "a signature over a digest this check does not compute";
        return;
    }
    if (out.KeyOid == "1.2.840.10045.2.1") {
        out.Unchecked = "an ECDSA signature";
        return;
    }
    if (out.KeyOid != "1.2.840.113549.1.1.1") {
        out.Unchecked = "a signature by a key of kind " + out.KeyOid;
        return;
    }
    // This ties the attributes to the content. The digest covers the content's value without its
    // tag and length, so Content is hashed and not Whole. A missing attribute counts as a
    // mismatch.
    const auto messageDigest = MessageDigest(attributes.Content);
    if (!messageDigest || *messageDigest != DigestOf(*kind, content.Content.Bytes())) {
        out.Forged = true;
        return;
    }
    std::string signedAttributes = attributes.Whole.Bytes();
    // In the message the attributes carry the context tag 0xa0, but the signature was made over
    // them with the tag of a SET. Only this one byte differs; hashing the stored form would fail
    // for every genuine signature.
    signedAttributes[0] = static_cast<char>(Set);
    const std::string expected = DigestInfoPrefix(*kind) + DigestOf(*kind, signedAttributes);
    // Worked through for a 256-byte block with SHA-256: `expected` is 51 bytes, so bytes 2 to 203
    // must be 202 times FF, byte 204 zero and the rest `expected`. The size test has to come
    // first: the 11 are two leading bytes, eight FF and the zero, and without them the
    // subtractions would wrap.
    const auto block = RsaPublic(out.Modulus, out.Exponent, signature);
    // 00 01, at least eight FF, 00, the DigestInfo.
    out.Forged = !block || block->size() < expected.size() + 11 ||
                 block->compare(0, 2, std::string("\x00\x01", 2)) != 0 ||
                 block->compare(2, block->size() - expected.size() - 3,
                                std::string(block->size() - expected.size() - 3, '\xff')) != 0 ||
                 (*block)[block->size() - expected.size() - 1] != '\0' ||
                 block->compare(block->size() - expected.size(), expected.size(), expected) != 0;
}

// The signer's certificate among `certificates`: the one of the signer's issuer and serial number.
bool FindSigner(TDer certificates, const TDer& issuer, const TDer& serial, TSignedData& out)
{
    // A certificate that cannot be read this far is skipped, so one odd entry does not hide the
    // signer's. `out` is written only once issuer and serial number match.
    TElement certificate;
    while (Next(certificates, certificate)) {
        if (certificate.Tag != Sequence)
            continue;
        TDer body = certificate.Content;
        TElement tbs;
        if (!Expect(body, Sequence, tbs))
            continue;
        TDer fields = tbs.Content;
        TElement field;
        if (!Next(fields, field))
            continue;
        // The version is optional: when the first field is the tagged version, the serial number
        // is the next one, otherwise the field already read is the serial number.
        if (field.Tag == Context0 && !Next(fields, field)) // the version
            continue;
        const TElement serialField = field;
        TElement algorithm, certificateIssuer, validity, subject;
        // The fields have a fixed order, so each has to be taken off to reach the next, even the
        // algorithm, whose content is not used.
        if (serialField.Tag != Integer || !Expect(fields, Sequence, algorithm) ||
            !Expect(fields, Sequence, certificateIssuer) || !Expect(fields, Sequence, validity) ||
            !Expect(fields, Sequence, subject))
            continue;
        // Both are compared as raw DER bytes, without normalising names or numbers.
        if (serialField.Content.Bytes() != serial.Bytes() || certificateIssuer.Content.Bytes() != issuer.Bytes())
            continue;
        TDer times = validity.Content;
        TElement notBefore, notAfter;
        if (Next(times, notBefore) && Next(times, notAfter))
            out.ValidUntil = TimeText(notAfter);
        out.Signer = NameText(subject.Content);
        // The key: its kind, and for RSA the modulus and exponent in the BIT STRING.
        TElement keyInfo, keyAlgorithm, keyOid, keyBits, rsaKey, modulus, exponent;
        // A key that cannot be read leaves its fields empty and still counts as found: the
        // signer's name is known, and CheckSignerSignature decides what the missing key means.
        if (Expect(fields, Sequence, keyInfo)) {
            TDer keyParts = keyInfo.Content;
            if (Expect(keyParts, Sequence, keyAlgorithm)) {
                TDer algorithmParts = keyAlgorithm.Content;
                if (Expect(algorithmParts, Oid, keyOid))
                    out.KeyOid = OidText(keyOid.Content);
            }
            // A BIT STRING starts with the count of unused bits, which must be 0 for whole bytes;
            // the key's own DER follows. A key that is no sequence of two integers, such as an
            // elliptic-curve point, leaves Modulus and Exponent empty.
            if (Expect(keyParts, 0x03, keyBits) && keyBits.Content.Size > 1 && keyBits.Content.Data[0] == 0) {
                TDer bits{keyBits.Content.Data + 1, keyBits.Content.Size - 1};
                if (Expect(bits, Sequence, rsaKey)) {
                    TDer numbers = rsaKey.Content;
                    if (Expect(numbers, Integer, modulus) && Expect(numbers, Integer, exponent)) {
                        out.Modulus = modulus.Content.Bytes();
                        out.Exponent = exponent.Content.Bytes();
                    }
                }
            }
        }
        return true;
    }
    return false;
}

// The PKCS#7 SignedData of a certificate table's first entry.
std::optional<TSignedData> ParseSignedData(const std::string& table, std::string& problem)
{
    // Holds for the plain returns below; the cases with a better explanation overwrite it, and
    // success clears it.
    problem = "its signature is damaged";
    if (table.size() < 8)
        return std::nullopt;
    // The entry starts with 8 bytes of its own: the length, which includes these 8, a revision and
    // the type at offset 6. A length below 8 must be refused, or length - 8 would wrap below.
    const std::uint32_t length = Little32(table, 0);
    const std::uint16_t type = Little16(table, 6);
    if (length < 8 || length > table.size())
        return std::nullopt;
    if (type != 0x0002) {
        problem = "its certificate table holds no PKCS#7 signature";
        return std::nullopt;
    }
    TDer der{reinterpret_cast<const std::uint8_t*>(table.data()) + 8, length - 8};
    TElement contentInfo, contentType, explicitContent, signedData;
    if (!Expect(der, Sequence, contentInfo))
        return std::nullopt;
    TDer info = contentInfo.Content;
    if (!Expect(info, Oid, contentType) || OidText(contentType.Content) != "1.2.840.113549.1.7.2" ||
        !Expect(info, Context0, explicitContent))
        return std::nullopt;
    TDer wrapped = explicitContent.Content;
    if (!Expect(wrapped, Sequence, signedData))
        return std::nullopt;
    TDer fields = signedData.Content;
    TElement version, digestAlgorithms, encapsulated;
    // The version and the algorithm list are read only to get past them. Taking the list off here
    // also means that the next SET in `fields` is the list of signers.
    if (!Expect(fields, Integer, version) || !Expect(fields, Set, digestAlgorithms) ||
        !Expect(fields, Sequence, encapsulated))
        return std::nullopt;

    // The SpcIndirectDataContent: the file's digest.
    TSignedData out;
    // Declared outside the block because the signer's messageDigest attribute is checked against
    // it further down.
    TElement indirect;
    {
        TDer content = encapsulated.Content;
        TElement type, explicitIndirect, data, digestInfo, algorithm, algorithmOid, digest;
        if (!Expect(content, Oid, type) || OidText(type.Content) != "1.3.6.1.4.1.311.2.1.4" ||
            !Expect(content, Context0, explicitIndirect))
            return std::nullopt;
        TDer inner = explicitIndirect.Content;
        if (!Expect(inner, Sequence, indirect))
            return std::nullopt;
        TDer parts = indirect.Content;
        if (!Expect(parts, Sequence, data) || !Expect(parts, Sequence, digestInfo))
            return std::nullopt;
        TDer digestFields = digestInfo.Content;
        if (!Expect(digestFields, Sequence, algorithm) || !Expect(digestFields, OctetString, digest))
            return std::nullopt;
        TDer algorithmFields = algorithm.Content;
        if (!Expect(algorithmFields, Oid, algorithmOid))
            return std::nullopt;
        out.DigestOid = OidText(algorithmOid.Content);
        out.Digest = digest.Content.Bytes();
    }

    // The certificates, and the first signer's issuer and serial number.
    TDer certificates;
    TElement element;
    // What is left are the optional certificates, the optional CRLs and the signers, in this
    // order. The certificates therefore have to be remembered before the signers are reached;
    // without them FindSigner has nothing to search.
    while (Next(fields, element)) {
        if (element.Tag == Context0Implicit) {
            certificates = element.Content;
            continue;
        }
        if (element.Tag != Set)
            continue; // the CRLs
        TDer signers = element.Content;
        TElement signerInfo, signerVersion, issuerAndSerial, issuer, serial;
        // Only the first signer is read; the function returns within this round of the loop.
        if (!Expect(signers, Sequence, signerInfo))
            return std::nullopt;
        TDer signerFields = signerInfo.Content;
        if (!Expect(signerFields, Integer, signerVersion) || !Expect(signerFields, Sequence, issuerAndSerial))
            return std::nullopt;
        TDer id = issuerAndSerial.Content;
        if (!Expect(id, Sequence, issuer) || !Expect(id, Integer, serial))
            return std::nullopt;
        if (!FindSigner(certificates, issuer.Content, serial.Content, out)) {
            problem = "its signature names no certificate it carries";
            return std::nullopt;
        }
        // The digest's kind, the attributes signed, the signature's kind and the signature.
        TElement digestAlgorithm, digestAlgorithmOid, attributes, signatureAlgorithm, signature;
        if (!Expect(signerFields, Sequence, digestAlgorithm))
            return std::nullopt;
        TDer digestAlgorithmParts = digestAlgorithm.Content;
        if (!Expect(digestAlgorithmParts, Oid, digestAlgorithmOid) ||
            !Expect(signerFields, Context0Implicit, attributes) ||
            !Expect(signerFields, Sequence, signatureAlgorithm) || !Expect(signerFields, OctetString, signature)) {
            // Authenticode signs its attributes: a signer without them is no Authenticode signer.
            out.Forged = true;
        } else {
            // The digest passed here is the one the signer used for the content and the
            // attributes. It is named separately from out.DigestOid, the digest of the program's
            // bytes.
            CheckSignerSignature(out, OidText(digestAlgorithmOid.Content), indirect, attributes,
                                 signature.Content.Bytes());
        }
        problem.clear();
        return out;
    }
    return std::nullopt;
}

bool ReadHead(const TProgramBytes& program, std::string& head)
{
    // A program shorter than HeaderBytes gives a shorter head. An empty one gives an empty head
    // and true, and LayoutOf then turns it down.
    head.assign(static_cast<std::size_t>(std::min<std::uint64_t>(program.Size, HeaderBytes)), '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        // Read may return fewer bytes than asked for, so the loop goes on until the head is full.
        // A 0 before that means the program is shorter than its Size says, or a read failed.
        const std::size_t n = program.Read(head.data() + got, head.size() - got);
        if (n == 0)
            return false;
        got += n;
    }
    return true;
}

// Feeds the digests everything before the certificate table but the checksum and the table's
// directory entry, the head first, and keeps the table (when asked). False when the program ends
// early.
bool DigestPass(const TProgramBytes& program, const TLayout& layout, const std::string& head,
                const std::vector<TDigest*>& digests, std::string* table)
{
    // LayoutOf has limited the size, so a false header cannot ask for more than 16 MiB here.
    if (table)
        table->reserve(layout.TableSize);
    const std::array<std::pair<std::uint64_t, std::uint64_t>, 2> skipped = {
        {{layout.Checksum, 4}, {layout.SecurityDir, 8}}};
    const std::uint64_t tableEnd = layout.TableAt + std::uint64_t{layout.TableSize};
    // Cuts a piece of the program, which starts at file offset `at`, into runs that are hashed,
    // skipped or kept as a whole. With the checksum at 216 and the directory entry at 296, the
    // head is hashed from 0 to 215, 220 to 295 and from 304 on. The state lies in the offsets
    // alone, so a field split between two pieces is handled as well.
    auto take = [&](std::uint64_t at, const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count;) {
            const std::uint64_t offset = at + i;
            std::size_t run = count - i;
            bool skip = false;
            for (const auto& [from, length] : skipped) {
                if (offset >= from && offset < from + length) {
                    skip = true;
                    run = std::min<std::uint64_t>(run, from + length - offset);
                } else if (offset < from) {
                    // A run in front of a field ends where the field starts, so the next round
                    // sees the field from its first byte.
                    run = std::min<std::uint64_t>(run, from - offset);
                }
            }
            if (offset >= layout.TableAt) {
                const std::uint64_t inTable = std::min<std::uint64_t>(run, tableEnd > offset ? tableEnd - offset : 0);
                if (table)
                    table->append(bytes + i, static_cast<std::size_t>(inTable));
                i += count - i; // nothing after the table counts
                continue;
            }
            // Ends the run at the table, whose bytes belong to `table` and not to the digests. The
            // offset is below TableAt here, so the run stays at least one byte and the loop moves
            // on.
            run = std::min<std::uint64_t>(run, layout.TableAt - offset);
            if (!skip)
                for (TDigest* digest : digests)
                    digest->Add(bytes + i, run);
            i += run;
        }
    };
    // The head has already been read from the program, so it is fed from memory and reading goes
    // on behind it. The caller must not have read anything in between.
    take(0, head.data(), head.size());
    std::vector<char> buffer(1 << 16);
    std::uint64_t at = head.size();
    while (at < tableEnd) {
        const std::size_t n = program.Read(buffer.data(), buffer.size());
        if (n == 0)
            return false;
        take(at, buffer.data(), n);
        at += n;
    }
    return true;
}

} // namespace

TSignatureInfo ReadAuthenticode(const TProgramBytes& program)
{
    TSignatureInfo info;
    std::string head;
    if (!ReadHead(program, head)) {
        info.Problem = "it cannot be read to its end";
        return info;
    }
    std::string problem;
    const auto layout = LayoutOf(head, program.Size, problem);
    if (!layout) {
        info.Problem = problem;
        return info;
    }
    // No signature is not a problem: the result goes back with its initial values and an empty
    // Problem.
    if (layout->TableSize == 0)
        return info;

    // One pass over the file for the two usual digests and the table; a second, where the program
    // can be read again, for a wider digest the signature names.
    TDigest sha1(TDigest::TKind::Sha1), sha256(TDigest::TKind::Sha256);
    std::string table;
    if (!DigestPass(program, *layout, head, {&sha1, &sha256}, &table)) {
        info.Problem = "it cannot be read to its end";
        return info;
    }
    const auto signedData = ParseSignedData(table, problem);
    if (!signedData) {
        info.Problem = problem;
        return info;
    }
    // Set before the digest is judged, so the signer and the date are also given when one of the
    // later steps reports a problem.
    info.IsSigned = true;
    info.Signer = signedData->Signer;
    info.ValidUntil = signedData->ValidUntil;
    const auto kind = DigestKind(signedData->DigestOid);
    if (!kind) {
        info.Problem = "its digest (" + signedData->DigestOid + ") is not one Windows checks";
        return info;
    }
    std::string digest;
    // Both digests were computed in the first pass because the table, which names the right one,
    // comes after the bytes to be hashed.
    if (*kind == TDigest::TKind::Sha1 || *kind == TDigest::TKind::Sha256) {
        digest = (*kind == TDigest::TKind::Sha1 ? sha1 : sha256).Finish();
    } else {
        TDigest wide(*kind);
        // Rewind may be unset, which is tested before the call. The head has to be read again, as
        // that moves the read position to where DigestPass continues. No table is asked for, since
        // the first pass has delivered it.
        if (!program.Rewind || !program.Rewind() || !ReadHead(program, head) ||
            !DigestPass(program, *layout, head, {&wide}, nullptr)) {
            info.Problem = "it cannot be read to its end";
            return info;
        }
        digest = wide.Finish();
    }
    // Intact and Forged are independent: a changed program can carry a genuine signature, and an
    // unchanged digest can stand beside a signature that is not the certificate's.
    info.Intact = digest == signedData->Digest;
    info.Forged = signedData->Forged;
    info.Unchecked = signedData->Unchecked;
    return info;
}

} // namespace velmo
