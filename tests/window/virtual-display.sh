# Sourced by the scripts that run the client at a window of its own virtual X server:
#   start_virtual_display DIR SIZE     (SIZE as 1024x640x24)
# starts Xvfb on a free display number, with its log in DIR/xvfb.log, and sets `xvfb` to its
# process id and `display` to its number (empty when the server did not start within 10 s).
start_virtual_display() {
  local dir=$1 size=$2
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 1 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  display=$(head -1 "$dir/display")
}

# Mesa's software rasterizer, the GL driver under the virtual X server, is loaded by the GL library
# and unloaded with the window; a leak it reports at exit would then come from a module no longer
# loaded, with no name for a suppression file to match. Preloaded with the client (LD_PRELOAD), it
# stays to the end of the run. Prints its path, or nothing where it is not found.
kept_gl_driver() {
  local gl
  gl=$(ldconfig -p | sed -n 's|.*libGLX_mesa\.so\.0 (.*) => \(.*\)$|\1|p' | head -1)
  if [ -n "$gl" ] && [ -f "$(dirname "$gl")/dri/swrast_dri.so" ]; then echo "$(dirname "$gl")/dri/swrast_dri.so"; fi
}
