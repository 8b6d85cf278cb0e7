#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL 15 cluster for the test run.
#   pgcluster.sh start DIR   -> prints "PORT PASSWORD" of a cluster listening on 127.0.0.1
#   pgcluster.sh stop DIR
set -euo pipefail

PGBIN=${ZODODO_PGBIN:-/usr/lib/postgresql/15/bin}
cmd=$1
dir=$2

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# A port nobody listens on, searching from $1 upwards through the range (wrapping round).
free_port() {
  local start=$1 i p
  for i in $(seq 0 999); do
    p=$((55432 + (start - 55432 + i) % 1000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

case "$cmd" in
  start)
    mkdir -p "$dir"
    chmod 755 "$dir"
    data="$dir/data"
    mkdir -p "$data"
    pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
    printf '%s\n' "$pw" > "$dir/pwfile"
    if [ "$(id -u)" -eq 0 ]; then
      chown -R postgres:postgres "$dir"
    fi
    chmod 700 "$data"
    chmod 600 "$dir/pwfile"
    as_owner "$PGBIN/initdb" -D "$data" -U zododo_teszt --pwfile="$dir/pwfile" \
      --auth=scram-sha-256 --encoding=UTF8 --locale-provider=icu --icu-locale=hu-HU --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    # Another process may take the free port before the server binds it: then try another.
    attempts=${ZODODO_PG_PORT_ATTEMPTS:-5}
    start=${ZODODO_PG_FIRST_PORT:-$((55432 + RANDOM % 1000))}
    for attempt in $(seq 1 "$attempts"); do
      port=$(free_port "$start") || { echo "no free port" >&2; exit 1; }
      log="$dir/server-$attempt.log"
      if as_owner "$PGBIN/pg_ctl" -D "$data" -l "$log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$dir' -c max_connections=300 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null; then
        echo "$port $pw"
        exit 0
      fi
      if ! grep -qiE "could not bind|could not create any TCP/IP sockets|address already in use" "$log" \
        || [ "$attempt" -eq "$attempts" ]; then
        cat "$log" >&2
        exit 1
      fi
      echo "port $port taken, trying another" >&2
      start=$((port + 1))
    done
    exit 1
    ;;
  stop)
    if [ -d "$dir/data" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
