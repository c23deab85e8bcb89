#!/usr/bin/env bash
# A fresh Wine prefix for the test host (WINEPREFIX), or, with "stop", the
# end of its Wine server.
#
#   wine_prefix.sh start <wine> <wineserver>
#   wine_prefix.sh stop <wine> <wineserver>
set -euo pipefail
action=$1 wine=$2 wineserver=$3
case "$action" in
  start)
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
    [ -d "$WINEPREFIX/drive_c" ] || { echo "wineboot made no prefix in $WINEPREFIX"; exit 1; }
    ;;
  stop) "$wineserver" -k 2>/dev/null || true ;;
  *) echo "wine_prefix.sh: start or stop, not $action"; exit 2 ;;
esac
