#!/usr/bin/env bash
# A PostgreSQL server of the test suite's own, on a free local port, for the tests of the
# family store on a server.
#   test-server.sh start STATE   initdb into a new temporary folder, start the server as an
#                                unprivileged user (nobody when run as root), and write
#                                STATE/uri (a URI naming STATE/pgpass) for the tests
#   test-server.sh stop STATE    stop that server and remove its folder and STATE
# Without the server programs (Debian's postgresql package) start writes STATE/skipped with
# the reason, prints it and succeeds: each test then skips its PostgreSQL half with that line.
set -euo pipefail
action=${1:?start or stop}
state=${2:?state folder}

bindir=""
for candidate in "$(pg_config --bindir 2>/dev/null || true)" $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [ -n "$candidate" ] && [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then bindir=$candidate; break; fi
done

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

stop() {
  [ -f "$state/server" ] || { rm -rf "$state"; return 0; }
  local folder
  folder=$(cat "$state/server")
  if [ -n "$bindir" ] && [ -f "$folder/data/postmaster.pid" ]; then
    as_server_user "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$folder" "$state"
}

start() {
  stop
  mkdir -p "$state"
  if [ -z "$bindir" ]; then
    echo "no PostgreSQL server programs (initdb, pg_ctl: Debian package postgresql); the PostgreSQL half of the store tests is skipped" | tee "$state/skipped"
    exit 0
  fi
  local folder
  folder=$(mktemp -d "${TMPDIR:-/tmp}/zqw-pgtest.XXXXXX")
  echo "$folder" >"$state/server"
  chmod 0755 "$folder"
  mkdir "$folder/data" "$folder/socket"
  local password
  password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
  printf '%s\n' "$password" >"$folder/pwfile"
  if [ "$(id -u)" -eq 0 ]; then chown nobody "$folder/data" "$folder/socket" "$folder/pwfile"; fi
  chmod 0700 "$folder/data"
  chmod 0600 "$folder/pwfile"
  as_server_user "$bindir/initdb" -D "$folder/data" -U zqw --pwfile="$folder/pwfile" -A scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
  rm -f "$folder/pwfile"
  local port started=""
  for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if as_server_user "$bindir/pg_ctl" -D "$folder/data" -l "$folder/data/server.log" -w -t 30 \
         -o "-p $port -k $folder/socket -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null; then
      started=1
      break
    fi
  done
  [ -n "$started" ] || { cat "$folder/data/server.log" >&2; echo "the test server did not start" >&2; exit 1; }
  umask 077
  printf '127.0.0.1:%s:*:zqw:%s\n' "$port" "$password" >"$state/pgpass"
  printf 'postgresql://zqw@127.0.0.1:%s/postgres?passfile=%s\n' "$port" "$state/pgpass" >"$state/uri"
  echo "test server on 127.0.0.1:$port ($folder)"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: test-server.sh start|stop STATE" >&2; exit 2 ;;
esac
