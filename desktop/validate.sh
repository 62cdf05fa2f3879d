#!/usr/bin/env bash
# Checks the launcher's entry and the AppStream metadata as the desktop's own tools read them:
#   desktop/validate.sh DESKTOP_FILE METAINFO_FILE APP_ID
# desktop-file-validate must report nothing but, where it predates the 1.5 format (Debian 12's
# 0.26), the SingleMainWindow key that format added; the entry must keep that key, name the
# application ID as the window class and the icon, and appstreamcli must pass the metadata.
set -euo pipefail
source "$(dirname "$0")/../scripts/help.sh" "$@"
desktop_file=$1 metainfo_file=$2 app_id=$3
fail() { echo "validate: $*" >&2; exit 1; }
report=$(desktop-file-validate "$desktop_file" 2>&1 || true)
others=$(grep -v 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' \
  <<<"$report" | sed '/^$/d' || true)
[ -z "$others" ] || fail "desktop-file-validate: $others"
grep -qx "SingleMainWindow=true" "$desktop_file" || fail "no SingleMainWindow=true in $desktop_file"
grep -qx "StartupWMClass=$app_id" "$desktop_file" || fail "StartupWMClass is not $app_id in $desktop_file"
grep -qx "Icon=$app_id" "$desktop_file" || fail "Icon is not $app_id in $desktop_file"
appstreamcli validate --no-net "$metainfo_file" || fail "appstreamcli rejects $metainfo_file"
grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo_file" || fail "the metadata licence is not CC0-1.0"
if grep -q "<project_license>" "$metainfo_file"; then fail "a project licence is named, and the owner named none"; fi
echo "validate: $desktop_file and $metainfo_file pass"
