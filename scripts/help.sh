# Sourced by the scripts a person runs, first thing: with -h or --help among the arguments, the
# script's opening comment (what it does and how it is called) goes to the standard output and the
# script ends with status 0, before it installs, builds or starts anything.
#   source "$(dirname "$0")/help.sh" "$@"
for help_argument in "$@"; do
  if [[ $help_argument == -h || $help_argument == --help ]]; then
    awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
    exit 0
  fi
done
unset help_argument
