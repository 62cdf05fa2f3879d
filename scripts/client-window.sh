# Sourced by the scripts that watch the client's window under a virtual X server.
#
# client_window SESSION TRIES INTERVAL sets `window` and `client` to the window of the client
# started in the session SESSION (run.sh started with setsid) and to its process. Every window
# with the client's name is asked for its process, and only one whose process belongs to that
# session is taken: a window that is gone by the time it is asked (the X server no longer knows
# its id), or one of another client on the same display, is passed over and looked for again.
# Returns 0 when found, 1 when the session's first process ended, 2 after TRIES looks.
client_window() {
  local session=$1 tries=$2 interval=$3 name id pid
  name=$(scripts/app-name.sh)
  window=""
  client=""
  for _ in $(seq 1 "$tries"); do
    for id in $(xwininfo -root -tree 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"$name\".*/\1/p"); do
      pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/.*= *\([0-9]*\)$/\1/p' || true)
      [ -n "$pid" ] || continue
      if [ "$(ps -o sid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$session" ]; then
        window=$id
        client=$pid
        return 0
      fi
    done
    kill -0 "$session" 2>/dev/null || return 1
    sleep "$interval"
  done
  return 2
}

# Ends the session run.sh was started in (the client, the local server and run.sh itself) and
# waits for run.sh, so that a script that fails midway leaves nothing running and does not wait
# on a client that nobody closes.
end_session() {
  local session=$1
  kill -TERM -- "-$session" 2>/dev/null || true
  wait "$session" 2>/dev/null || true
}
