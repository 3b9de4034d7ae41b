#!/usr/bin/env bash
# A private PostgreSQL cluster for the archive's tests and bench: its own
# data folder and Unix socket in a temporary folder, no TCP port, run as an
# unprivileged user (PostgreSQL refuses root). Passwords are made up at each
# start and kept only in a libpq password file in STATE (mode 0600).
#
#   pg-test-cluster.sh start STATE     a fresh cluster; STATE/cluster.env says where
#   pg-test-cluster.sh stop STATE      stops it and removes its files
#   pg-test-cluster.sh kill STATE      SIGKILL to the server and its processes
#   pg-test-cluster.sh restart STATE   starts the same cluster again (after kill)
#
# cluster.env (key=value): PGC_SOCKET_DIR, PGC_PORT, PGC_ADMIN (a superuser),
# PGC_STATION (an ordinary login role), PGC_PASSFILE (both roles' passwords).
set -euo pipefail

command="${1:-}"
state="${2:-}"
if [ -z "$command" ] || [ -z "$state" ]; then
  echo "usage: $0 start|stop|kill|restart STATE_FOLDER" >&2
  exit 2
fi

port=5432
admin=tavrin_admin
station=tavrin_station

bindir=""
for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [ -x "$dir/pg_ctl" ]; then
    bindir="$dir"
    break
  fi
done
if [ -z "$bindir" ]; then
  echo "$0: PostgreSQL is not installed (Debian package postgresql)" >&2
  exit 1
fi

# The server's own user: root may not run it.
as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

setting() {
  sed -n "s/^$1=//p" "$state/cluster.env"
}

start_server() {
  local root="$1"
  as_server "$bindir/pg_ctl" -D "$root/data" -l "$root/server.log" -w -t 180 \
    -o "-c listen_addresses='' -c unix_socket_directories='$root' -p $port -c fsync=off" \
    start >/dev/null
}

stop_cluster() {
  [ -f "$state/cluster.env" ] || return 0
  local root
  root="$(setting PGC_SOCKET_DIR)"
  if [ -n "$root" ] && [ -d "$root/data" ]; then
    as_server "$bindir/pg_ctl" -D "$root/data" -m immediate -w -t 60 stop >/dev/null 2>&1 || true
    rm -rf "$root"
  fi
  rm -f "$state/cluster.env" "$state/pgpass"
}

kill_server() {
  local root pid children
  root="$(setting PGC_SOCKET_DIR)"
  pid="$(head -n 1 "$root/data/postmaster.pid" 2>/dev/null || true)"
  [ -n "$pid" ] || return 0
  # The server's processes are all children of the postmaster.
  children="$(cat /proc/"$pid"/task/*/children 2>/dev/null || true)"
  kill -KILL "$pid" $children 2>/dev/null || true
  # Gone only when none of them is left.
  for _ in $(seq 1 600); do
    local alive=0
    for p in $pid $children; do
      if kill -0 "$p" 2>/dev/null; then
        alive=1
      fi
    done
    [ $alive -eq 0 ] && return 0
    sleep 0.1
  done
  echo "$0: the server did not end" >&2
  return 1
}

password() {
  head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9'
}

case "$command" in
start)
  mkdir -p "$state"
  stop_cluster
  root="$(mktemp -d /tmp/tavrin-pg.XXXXXX)"
  mkdir "$root/data"
  admin_password="$(password)"
  station_password="$(password)"
  printf '%s\n' "$admin_password" >"$root/admin.pw"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$root"
  fi
  chmod 700 "$root"
  as_server "$bindir/initdb" -D "$root/data" -U "$admin" --pwfile="$root/admin.pw" \
    --auth=scram-sha-256 -E UTF8 --no-locale --no-sync >"$root/initdb.log"
  rm -f "$root/admin.pw"
  umask 077
  printf '*:*:*:%s:%s\n*:*:*:%s:%s\n' "$admin" "$admin_password" "$station" "$station_password" \
    >"$state/pgpass"
  cat >"$state/cluster.env" <<ENV
PGC_SOCKET_DIR=$root
PGC_PORT=$port
PGC_ADMIN=$admin
PGC_STATION=$station
PGC_PASSFILE=$state/pgpass
ENV
  start_server "$root"
  PGPASSFILE="$state/pgpass" "$bindir/psql" -q -X -v ON_ERROR_STOP=1 -h "$root" -p $port \
    -U "$admin" -d postgres \
    -c "CREATE ROLE $station LOGIN PASSWORD '$station_password'" >/dev/null
  echo "$root"
  ;;
stop)
  stop_cluster
  ;;
kill)
  kill_server
  ;;
restart)
  start_server "$(setting PGC_SOCKET_DIR)"
  ;;
*)
  echo "usage: $0 start|stop|kill|restart STATE_FOLDER" >&2
  exit 2
  ;;
esac
