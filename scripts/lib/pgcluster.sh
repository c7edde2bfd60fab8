# Sourced by scripts/test and scripts/bench: a private PostgreSQL cluster in a
# temporary folder, for this run only. PostgreSQL refuses to run as root, so
# as root the cluster belongs to an unprivileged user made for it.
#   pg_start  -> exports VKD_TEST_PG_HOST/PORT/USER/DATABASE/PASSWORD
#   pg_stop

pg_bindir() {
  local d
  for d in /usr/lib/postgresql/*/bin; do [ -x "$d/initdb" ] && { echo "$d"; return; }; done
  echo "pgcluster: PostgreSQL server binaries not found" >&2
  return 1
}

pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    su -s /bin/bash "$PG_OWNER" -c "$*"
  else
    bash -c "$*"
  fi
}

pg_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()' 2>/dev/null \
    || echo $((40000 + RANDOM % 20000))
}

pg_start() {
  local bin; bin=$(pg_bindir) || return 1
  PG_OWNER=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    PG_OWNER=vkdpg
    id "$PG_OWNER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$PG_OWNER"
  fi
  PG_DIR=$(mktemp -d /tmp/vkd-pg.XXXXXX)
  chmod 755 "$PG_DIR"
  [ "$(id -u)" -eq 0 ] && chown "$PG_OWNER" "$PG_DIR"
  pg_as_owner "'$bin/initdb' -D '$PG_DIR/data' -A trust -U vkd -E UTF8 --locale=C.UTF-8 >'$PG_DIR/initdb.log' 2>&1" \
    || { cat "$PG_DIR/initdb.log" >&2; return 1; }
  local tries=0
  while :; do
    PG_PORT=$(pg_free_port)
    if pg_as_owner "'$bin/pg_ctl' -D '$PG_DIR/data' -w -t 60 -l '$PG_DIR/server.log' \
        -o \"-k '$PG_DIR' -p $PG_PORT -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" start >/dev/null"; then
      break
    fi
    tries=$((tries + 1))
    [ $tries -ge 5 ] && { cat "$PG_DIR/server.log" >&2; return 1; }
  done
  "$bin/createdb" -h 127.0.0.1 -p "$PG_PORT" -U vkd vkdtest
  export VKD_TEST_PG_HOST=127.0.0.1 VKD_TEST_PG_PORT=$PG_PORT VKD_TEST_PG_USER=vkd \
         VKD_TEST_PG_DATABASE=vkdtest VKD_TEST_PG_PASSWORD=
  PG_BIN=$bin
}

# Also from a shell that only knows PG_DIR. A server that is still running
# keeps its folder: deleting it would leave the server without its files.
pg_stop() {
  [ -n "${PG_DIR:-}" ] || return 0
  PG_BIN=${PG_BIN:-$(pg_bindir)} || return 1
  PG_OWNER=${PG_OWNER:-$(stat -c %U "$PG_DIR")}
  pg_as_owner "'$PG_BIN/pg_ctl' -D '$PG_DIR/data' -m fast stop >/dev/null 2>&1" || true
  if pg_as_owner "'$PG_BIN/pg_ctl' -D '$PG_DIR/data' status >/dev/null 2>&1"; then
    echo "pgcluster: the server in $PG_DIR did not stop; its folder is kept" >&2
    return 1
  fi
  rm -rf "$PG_DIR"
  PG_DIR=
}
