#!/usr/bin/env bash
# A private CUPS server for the printing tests, with the PDF printer as its default queue.
#   cups-test-server.sh start DIR   prints the socket to give CUPS_SERVER; exits 2 when no server can run
#   cups-test-server.sh stop DIR
# Everything lives in DIR: configuration, spool, logs and a local socket. Nothing else on the
# machine is touched; the server listens on no network address.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 1; }
queue=SummaryPDF

stop() {
  if [ -f "$dir/cupsd.pid.own" ]; then
    kill "$(cat "$dir/cupsd.pid.own")" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$(cat "$dir/cupsd.pid.own")" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid.own"
  fi
}

if [ "$cmd" = stop ]; then
  stop
  exit 0
fi

cannot() { echo "cannot start a private CUPS server: $*" >&2; exit 2; }
cupsd=$(command -v cupsd || true)
[ -n "$cupsd" ] || [ -x /usr/sbin/cupsd ] && cupsd=${cupsd:-/usr/sbin/cupsd}
[ -x "$cupsd" ] || cannot "cupsd is not installed (Debian package cups)"
command -v lpadmin >/dev/null || [ -x /usr/sbin/lpadmin ] || cannot "lpadmin is not installed (cups-client)"
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
[ -x /usr/lib/cups/backend/cups-pdf ] || cannot "the cups-pdf backend is missing (printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || cannot "$ppd is missing (printer-driver-cups-pdf)"
[ "$(id -u)" -eq 0 ] || cannot "the PDF printer's backend runs only under a server started by root"

mkdir -p "$dir"/{spool/tmp,cache,state,log,ppd,ssl}
chmod 755 "$dir"
socket="$dir/cups.sock"

cat > "$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 20
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice No
CONF

stop
"$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid.own"

for _ in $(seq 100); do
  [ -S "$socket" ] && break
  kill -0 "$(cat "$dir/cupsd.pid.own")" 2>/dev/null || { cat "$dir/log/"* >&2 || true; rm -f "$dir/cupsd.pid.own"; cannot "cupsd stopped at start-up"; }
  sleep 0.1
done
[ -S "$socket" ] || { stop; cannot "cupsd did not open its socket"; }

if ! CUPS_SERVER=$socket "$lpadmin" -p "$queue" -E -v cups-pdf:/ -P "$ppd" >"$dir/log/lpadmin.out" 2>&1 \
   || ! CUPS_SERVER=$socket "$lpadmin" -d "$queue" >>"$dir/log/lpadmin.out" 2>&1; then
  cat "$dir/log/lpadmin.out" >&2
  stop
  cannot "the PDF printer could not be set up"
fi
echo "$socket"
