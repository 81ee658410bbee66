#!/usr/bin/env bash
# setupdat publish --sign: Setup.exe signed with a throwaway code-signing certificate made here,
# verified with osslsigncode (signer, description), the check's line about the signature and its
# warning once the file changed; a wrong password, an expired certificate, one that is not for code
# signing and an unreachable time-stamping server give exit 2 and leave the folder as it was; the
# password never reaches a command line or a message.
# Certificates are judged by their fields, never by text their owner chose (a subject that says
# "Code Signing" or "will expire"); a file without the key and a password longer than the tools
# read are named; a time-stamping server that accepts and never answers is given up after the time
# limit, and SIGTERM or Ctrl+C to the group while the tools run ends publishing with 130.
# Usage: sign-disc.sh SETUPDAT EXAMPLES_DIR SETUP_EXE   (SETUP_EXE "-": a small Windows program
# made here with mingw-w64 stands in for it)
set -euo pipefail
setupdat=$(realpath "$1") examples=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
if [ "$3" = - ]; then
  echo 'int main(void) { return 0; }' >standin.c
  x86_64-w64-mingw32-gcc -o standin.exe standin.c || fail "no mingw-w64 to make a Windows program"
  setup_exe=$work/standin.exe
else
  setup_exe=$(realpath "$3")
fi
password='s3cret-Pa55'

note "throwaway certificates: for code signing, for a web server, and one that expired"
cat >cert.cnf <<'CONF'
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Velmo Test Signing
O = Velmo Test
[codesigning]
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
[server]
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
[ca]
default_ca = own
[own]
dir = .
database = index.txt
serial = serial
new_certs_dir = .
default_md = sha256
policy = any
unique_subject = no
[any]
commonName = supplied
CONF
make_p12() { # name, extensions
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.pem" -days 30 -config cert.cnf -extensions "$2" 2>/dev/null
  openssl pkcs12 -export -inkey "$1.key" -in "$1.pem" -out "$1.p12" -passout "pass:$password"
}
make_p12 good codesigning
make_p12 server server
# Subjects that say what the fields do not.
sed 's/^CN = .*/CN = ACME Code Signing/' cert.cnf >acme.cnf
openssl req -x509 -newkey rsa:2048 -nodes -keyout acme.key -out acme.pem -days 30 -config acme.cnf -extensions server 2>/dev/null
openssl pkcs12 -export -inkey acme.key -in acme.pem -out acme.p12 -passout "pass:$password"
sed 's/^CN = .*/CN = Key that will expire next year/' cert.cnf >later.cnf
openssl req -x509 -newkey rsa:2048 -nodes -keyout later.key -out later.pem -days 365 -config later.cnf -extensions codesigning 2>/dev/null
openssl pkcs12 -export -inkey later.key -in later.pem -out later.p12 -passout "pass:$password"
openssl pkcs12 -export -nokeys -in good.pem -out nokey.p12 -passout "pass:$password"
long=$(head -c 2000 /dev/zero | tr '\0' 'p')
openssl req -x509 -newkey rsa:2048 -nodes -keyout long.key -out long.pem -days 30 -config cert.cnf -extensions codesigning 2>/dev/null
openssl pkcs12 -export -inkey long.key -in long.pem -out long.p12 -passout "pass:$long"
printf '%s\n' "$long" >long.txt
touch index.txt && echo 01 >serial
openssl req -new -newkey rsa:2048 -nodes -keyout expired.key -out expired.csr -config cert.cnf 2>/dev/null
openssl ca -batch -selfsign -config cert.cnf -keyfile expired.key -in expired.csr -out expired.pem \
  -startdate 20200101000000Z -enddate 20200201000000Z -extfile cert.cnf -extensions codesigning >/dev/null 2>&1
openssl pkcs12 -export -inkey expired.key -in expired.pem -out expired.p12 -passout "pass:$password"
printf '%s\n' "$password" >password.txt
printf 'wrong\n' >wrong.txt

# A stand-in in front of the tools records every command line they get.
mkdir bin
for tool in osslsigncode openssl; do
  real=$(command -v "$tool") || fail "$tool is not installed"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/commands.log"\nexec "%s" "$@"\n' "$work" "$real" >"bin/$tool"
  chmod +x "bin/$tool"
done
export PATH="$work/bin:$PATH"

cp -a "$examples/disc" disc
listing() { (cd disc && find . -printf '%p %s %T@\n' | sort; find . -type f -exec md5sum {} + | sort); }

note "a signed disc: the signer and the description, and the check's line"
"$setupdat" publish "$examples/demo-disc.json" disc --setup-exe "$setup_exe" --sign good.p12 \
  --sign-password-file password.txt >publish.log 2>&1 || fail "publishing signed: $(cat publish.log)"
verified=$(osslsigncode verify -in disc/Setup.exe 2>&1 || true)
grep -q "Subject: /CN=Velmo Test Signing/O=Velmo Test" <<<"$verified" || fail "not signed by the test certificate: $verified"
grep -q "Text description: ScanPro 1200" <<<"$verified" || fail "the description is not the product title: $verified"
grep -q "Message digest algorithm *: SHA256" <<<"$verified" || fail "not SHA-256: $verified"
grep -qv MISMATCH <<<"$verified"
checked=$("$setupdat" check disc)
grep -q "^Setup.exe is signed by .*CN=Velmo Test Signing.*, its certificate is valid until .*20[0-9][0-9] GMT\$" <<<"$checked" ||
  fail "the check does not name the signer: $checked"
grep -q "warning" <<<"$checked" && fail "a warning for an intact signature: $checked"

note "a subject that says it will expire signs; the fields decide"
mkdir later-disc
cp -a "$examples/disc/." later-disc/
"$setupdat" publish "$examples/demo-disc.json" later-disc --setup-exe "$setup_exe" --sign later.p12 \
  --sign-password-file password.txt >later.log 2>&1 || fail "a valid certificate named \"...will expire...\": $(cat later.log)"
verified=$(osslsigncode verify -in later-disc/Setup.exe 2>&1 || true)
grep -q "CN=Key that will expire next year" <<<"$verified" || fail "later.p12 did not sign: $verified"

note "a Setup.exe changed after signing: the check warns"
cp disc/Setup.exe signed.exe
printf 'X' | dd of=disc/Setup.exe bs=1 seek=4096 conv=notrunc 2>/dev/null
checked=$("$setupdat" check disc)
grep -q "^warning: Setup.exe was changed after it was signed" <<<"$checked" || fail "no warning about the change: $checked"
cp signed.exe disc/Setup.exe

note "the signer's own signature is verified: wider digests, a signature that is not the key's, ECDSA"
for digest in sha384 sha512; do
  rm disc/Setup.exe
  osslsigncode sign -pkcs12 good.p12 -readpass password.txt -h $digest -in "$setup_exe" -out disc/Setup.exe >/dev/null
  checked=$("$setupdat" check disc)
  grep -q "^Setup.exe is signed by .*CN=Velmo Test Signing.*, its certificate is valid until .*GMT\$" <<<"$checked" ||
    fail "a $digest signature is not read: $checked"
done
# One byte of the RSA signature changed: the file's digest still matches, the signature does not.
cp signed.exe disc/Setup.exe
python3 - disc/Setup.exe <<'PYTHON'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
pe = struct.unpack_from("<I", data, 0x3C)[0]
directories = pe + 24 + (112 if struct.unpack_from("<H", data, pe + 24)[0] == 0x20B else 96)
table = struct.unpack_from("<I", data, directories + 4 * 8)[0]
assert data[table + 8] == 0x30 and data[table + 9] == 0x82, "a PKCS#7 of two length bytes"
end = table + 8 + 4 + (data[table + 10] << 8 | data[table + 11])
data[end - 5] ^= 1  # the signature is the SignerInfo's last field
open(sys.argv[1], "wb").write(data)
PYTHON
checked=$("$setupdat" check disc)
grep -q "^Setup.exe is signed, but its signature is not the one of the certificate it names (.*Velmo Test Signing.*): it is damaged or forged\$" <<<"$checked" ||
  fail "a signature that is not the key's is taken: $checked"
grep -q "^warning: Setup.exe's signature is damaged or forged" <<<"$checked" || fail "no warning about it: $checked"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout ec.key -out ec.pem -days 30 \
  -config cert.cnf -extensions codesigning 2>/dev/null
openssl pkcs12 -export -inkey ec.key -in ec.pem -out ec.p12 -passout file:password.txt
rm disc/Setup.exe
osslsigncode sign -pkcs12 ec.p12 -readpass password.txt -h sha256 -in "$setup_exe" -out disc/Setup.exe >/dev/null
checked=$("$setupdat" check disc)
grep -q "^Setup.exe is signed by .*CN=Velmo Test Signing.*GMT (an ECDSA signature, not checked here)\$" <<<"$checked" ||
  fail "an ECDSA signature: $checked"
cp signed.exe disc/Setup.exe

note "failures write nothing: exit 2 and the folder as it was"
before=$(listing)
expect_refused() { # why, arguments...
  local why=$1 status=0
  shift
  timeout 60 "$setupdat" publish "$examples/demo-disc.json" disc --setup-exe "$setup_exe" "$@" >refused.log 2>&1 || status=$?
  [ $status = 2 ] || fail "$why: exit $status, not 2: $(cat refused.log)"
  grep -q "Cannot sign Setup.exe: " refused.log || fail "$why: no reason given: $(cat refused.log)"
  [ "$(listing)" = "$before" ] || fail "$why: the disc folder changed"
  echo "   $why: $(grep 'Cannot sign' refused.log)"
}
expect_refused "a wrong password" --sign good.p12 --sign-password-file wrong.txt
grep -q "password .* is wrong" refused.log || fail "the message does not say the password is wrong"
expect_refused "no password at all" --sign good.p12 </dev/null
grep -q "password .* is needed" refused.log || fail "the message does not ask for the password"
expect_refused "an expired certificate" --sign expired.p12 --sign-password-file password.txt
grep -q "expired on Feb  1 00:00:00 2020" refused.log || fail "the message does not say when it expired"
expect_refused "a certificate for a web server" --sign server.p12 --sign-password-file password.txt
grep -q "not for code signing" refused.log || fail "the message does not say it is not for code signing"
expect_refused "a web server's certificate whose subject says \"Code Signing\"" --sign acme.p12 --sign-password-file password.txt
grep -q "not for code signing" refused.log || fail "the subject's text was taken for the certificate's use"
expect_refused "a certificate without its key" --sign nokey.p12 --sign-password-file password.txt
grep -q "holds a certificate but not its private key" refused.log || fail "the message does not say the key is missing"
expect_refused "a password longer than the tools read" --sign long.p12 --sign-password-file long.txt
grep -q "the password has 2000 characters; the signing tools read at most 1023" refused.log ||
  fail "the message does not say the password is too long"
expect_refused "a time-stamping server that does not answer" --sign good.p12 --sign-password-file password.txt \
  --timestamp http://127.0.0.1:9/timestamp
grep -q -- "-ts http://127.0.0.1:9/timestamp" commands.log || fail "the time-stamping server did not reach osslsigncode"

note "a time-stamping server that accepts and never answers: given up after the time limit"
python3 -c 'import socket, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(8)
print(s.getsockname()[1], flush=True)
held = []
while True:
    held.append(s.accept()[0])' >port.txt &
server=$!
for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
silent="http://127.0.0.1:$(cat port.txt)/timestamp"
start=$(date +%s)
VELMO_SIGN_TIME_LIMIT=3 expect_refused "a silent time-stamping server" --sign good.p12 --sign-password-file password.txt \
  --timestamp "$silent"
grep -q "the time-stamping server $silent did not answer within 3 seconds" refused.log || fail "the time limit is not named"
[ $(($(date +%s) - start)) -lt 20 ] || fail "the silent server kept publishing waiting"

# Stopped while osslsigncode waits: 130, the folder as it was, and no tool left running.
stopped() { # how: term (to setupdat) or group (Ctrl+C to its process group)
  local status=0 pid
  setsid "$setupdat" publish "$examples/demo-disc.json" disc --setup-exe "$setup_exe" --sign good.p12 \
    --sign-password-file password.txt --timestamp "$silent" >stopped.log 2>&1 &
  pid=$!
  for _ in $(seq 100); do pgrep -f -- "-ts $silent" >/dev/null && break; sleep 0.1; done
  pgrep -f -- "-ts $silent" >/dev/null || fail "$1: osslsigncode never started"
  sleep 0.5
  if [ "$1" = term ]; then kill -TERM "$pid"; else kill -INT -- "-$pid"; fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$1: setupdat did not end within 10 seconds"
  wait "$pid" || status=$?
  [ $status = 130 ] || fail "$1: exit $status, not 130: $(cat stopped.log)"
  grep -q "Cancelled" stopped.log || fail "$1: not told it was cancelled: $(cat stopped.log)"
  [ "$(listing)" = "$before" ] || fail "$1: the disc folder changed"
  for _ in $(seq 30); do pgrep -f -- "-ts $silent" >/dev/null || break; sleep 0.1; done
  pgrep -f -- "-ts $silent" >/dev/null && fail "$1: osslsigncode was left running"
  echo "   $1: exit 130, $(grep Cancelled stopped.log)"
}
stopped term
stopped group
[ "$("$setupdat" publish x disc --sign-password-file password.txt 2>&1; echo $?)" != 0 ] || fail "a password without --sign was taken"
# Files that are no files must not keep publishing waiting.
mkfifo fifo.p12
expect_refused "a FIFO as the certificate" --sign fifo.p12 --sign-password-file password.txt
status=0
timeout 20 "$setupdat" publish "$examples/demo-disc.json" disc --setup-exe "$setup_exe" --sign good.p12 \
  --sign-password-file fifo.p12 >refused.log 2>&1 || status=$?
[ $status = 2 ] && grep -q "cannot read the password file" refused.log || fail "a FIFO as the password file: exit $status"
[ "$(listing)" = "$before" ] || fail "a FIFO as the password file: the disc folder changed"

note "a sign command: the maker's own tool signs the staged copy, its output shown"
mkdir command-disc
cp -a "$examples/disc/." command-disc/
sign_command="osslsigncode sign -pkcs12 good.p12 -readpass password.txt -h sha256 -in {file} -out {file}.signed && mv {file}.signed {file} && echo signed {file}"
"$setupdat" publish "$examples/demo-disc.json" command-disc --setup-exe "$setup_exe" --sign-command "$sign_command" \
  >command.log 2>&1 || fail "publishing with a sign command: $(cat command.log)"
grep -q "^The sign command said:" command.log || fail "the sign command's output is not shown: $(cat command.log)"
grep -q "^  signed .*/Setup.exe\$" command.log || fail "the command did not get the staged copy's path: $(cat command.log)"
grep -q "Subject: /CN=Velmo Test Signing/O=Velmo Test" <<<"$(osslsigncode verify -in command-disc/Setup.exe 2>&1 || true)" ||
  fail "the published Setup.exe is not the signed copy"
grep -q "^Setup.exe is signed by .*CN=Velmo Test Signing" <<<"$("$setupdat" check command-disc)" ||
  fail "the check does not name the sign command's signer"
# What a sign command may not do: fail, leave the copy unsigned or unchanged, overstay; and what
# it may not hold: a password. Each stops publishing (exit 2) with the folder as it was.
before=$(listing)
refused_command() { # why, the reason's text, the command[, the Setup.exe to lay on the disc]
  local status=0
  timeout 60 "$setupdat" publish "$examples/demo-disc.json" disc --setup-exe "${4:-$setup_exe}" --sign-command "$3" \
    >refused.log 2>&1 || status=$?
  [ $status = 2 ] || fail "$1: exit $status, not 2: $(cat refused.log)"
  grep -qF "$2" refused.log || fail "$1: the reason is not \"$2\": $(cat refused.log)"
  grep -qF "$3" refused.log && fail "$1: the command was shown"
  [ "$(listing)" = "$before" ] || fail "$1: the disc folder changed"
  echo "   $1: $(grep -F "$2" refused.log)"
}
refused_command "a failing tool" "the sign command ended with status 3: token not found" "echo token not found; exit 3 # {file}"
refused_command "a tool that signs nothing" "the sign command left it unsigned" "test -f {file}"
osslsigncode sign -pkcs12 good.p12 -readpass password.txt -h sha256 -in "$setup_exe" -out already.exe >/dev/null
refused_command "a Setup.exe signed already, left as it was" "the sign command did not change it" "test -f {file}" \
  already.exe
VELMO_SIGN_TIME_LIMIT=2 refused_command "a tool that waits for ever" "did not end within 2 seconds" "sleep 30; test -f {file}"
pgrep -f "sleep 30; test -f" >/dev/null && fail "the waiting sign command was left running"
refused_command "a password in the command" "gives a password or secret (-pass)" \
  "osslsigncode sign -pkcs12 good.p12 -pass $password -in {file} -out {file}.signed"
refused_command "no place for the program" "does not name the program" "signtool sign /a Setup.exe"
[ "$("$setupdat" publish x disc --sign good.p12 --sign-command "x {file}" 2>&1; echo $?)" != 0 ] ||
  fail "a certificate and a sign command together were taken"

note "the password on no command line and in no message"
grep -qF "$password" commands.log && fail "the password was on a command line: $(grep -F "$password" commands.log)"
grep -qF "$password" publish.log refused.log && fail "the password was shown"
echo PASS
