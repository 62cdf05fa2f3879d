# The steps of scripts/test.sh, sourced by it (and by its test in tests/structure):
#   step NAME COMMAND...             runs a step and prints what it cost;
#   start_background NAME COMMAND... starts a step beside the next ones, finish_background NAME
#                                    waits for it and prints what it cost;
#   end_groups SECONDS PGID...       sends SIGTERM to process groups and to every process a step
#                                    started, then SIGKILL to what is left of them after SECONDS.
# Each step runs in a process group of its own (setsid), so that everything it starts can be ended
# together. SIGINT (Ctrl-C, to the terminal's process group), SIGTERM and SIGHUP end the script
# within a few seconds with status 130, 143 or 129: every step's group gets SIGTERM, what outlasts
# it by 5 s ($steps_grace) SIGKILL, and no later step starts. A step is a program (not a shell function), so that
# setsid can run it.

# What each step cost: the processor time (user + system) of the programs it ran, and its wall
# time, printed after it and summed at the end, so a slower run shows where the time went.
# (`times` runs in this shell, not in a command substitution, whose subshell has no children.)
steps_cpu_file=$(mktemp)
cpu_seconds() {
  times >"$steps_cpu_file"
  cpu=$(awk 'END { s = 0; for (i = 1; i <= NF; i++) { split($i, p, /[ms]/); s += p[1] * 60 + p[2] } printf "%.0f", s }' "$steps_cpu_file")
}
minutes() { echo "$(($1 / 60)) min $(($1 % 60)) s"; }

# Whether one of the process groups still has a process that is not a zombie (a zombie is gone
# but for its parent's wait).
groups_live() {
  ps -e -o pgid=,stat= | awk -v list=" $* " '$2 !~ /^Z/ && index(list, " " $1 " ") { found = 1 } END { exit !found }'
}
# Every step's programs carry this mark in their environment, those that leave the step's group
# too (a program that starts its children in a session of their own, as the play-through starts
# the client): the processes that carry it are ended with the groups. A zombie shows no
# environment, so it does not count.
steps_mark="PET_TEST_STEP_$$=${EPOCHREALTIME/[.,]/}"
marked_processes() {
  local file
  for file in $(grep -lsxzF -- "$steps_mark" /proc/[0-9]*/environ); do
    file=${file#/proc/}
    echo "${file%/environ}"
  done
}
microseconds() { echo "${EPOCHREALTIME/[.,]/}"; }
end_groups() {
  local grace=$1 group deadline marked
  shift
  (($# > 0)) || return 0
  for group; do kill -TERM -- "-$group" "$group" 2>/dev/null || true; done
  marked=$(marked_processes)
  [[ -z $marked ]] || kill -TERM $marked 2>/dev/null || true
  deadline=$(($(microseconds) + grace * 1000000))
  while (($(microseconds) < deadline)); do
    marked=$(marked_processes)
    groups_live "$@" || [[ -n $marked ]] || return 0
    sleep 0.1
  done
  for group; do kill -KILL -- "-$group" 2>/dev/null || true; done
  marked=$(marked_processes)
  [[ -z $marked ]] || kill -KILL $marked 2>/dev/null || true
}

# The process groups of the steps running now (the foreground one and those in the background),
# by step name.
declare -A steps_running=()
steps_grace=${steps_grace:-5}
end_steps() {
  end_groups "$steps_grace" "${steps_running[@]}"
  steps_running=()
}
steps_stop() {
  trap '' INT TERM HUP
  echo "test: stopped by SIG$1; ending the steps that run" >&2
  end_steps
  exit "$2"
}
trap 'steps_stop INT 130' INT
trap 'steps_stop TERM 143' TERM
trap 'steps_stop HUP 129' HUP
trap 'end_steps; rm -f "$steps_cpu_file"' EXIT

# Starts COMMAND in a group of its own under NAME. The background child of a shell without job
# control is no group leader, so setsid makes the group in place: its id is the child's.
start_group() {
  local name=$1
  shift
  env "$steps_mark" setsid "$@" &
  steps_running[$name]=$!
}
# Waits for the step NAME; a signal that comes meanwhile interrupts the wait and runs its trap.
wait_group() {
  local status=0
  wait "${steps_running[$1]}" || status=$?
  unset "steps_running[$1]"
  return "$status"
}

# `times` counts a program once it has been waited for: what it adds between a step's start and
# its end is the step's own processor time, less, for a step in the background, that of the steps
# that ended beside it (steps_counted sums what the ended steps printed), so a step's start keeps
# the processor time not yet printed by any step.
declare -A steps_started_uncounted=() steps_started_wall=()
steps_counted=0
run_start=$(date +%s)
start_background() {
  local name=$1
  cpu_seconds
  steps_started_uncounted[$name]=$((cpu - steps_counted))
  steps_started_wall[$name]=$(date +%s)
  start_group "$@"
}
finish_background() {
  local name=$1 status=0 own
  wait_group "$name" || status=$?
  cpu_seconds
  own=$((cpu - steps_counted - steps_started_uncounted[$name]))
  steps_counted=$((steps_counted + own))
  echo "step $name: $(minutes "$own") of processor time, $(minutes $(($(date +%s) - steps_started_wall[$name]))) wall"
  return "$status"
}
step() {
  start_background "$@"
  finish_background "$1"
}
