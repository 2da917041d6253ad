#!/bin/sh
# Runs a test program against a throw-away session bus, never the user's:
#   keyring   a bus with GNOME Keyring running and unlocked, its keyrings in a
#             temporary folder
#   bare-bus  a bus on which no keyring runs and none can be started
#   no-bus    no session bus at all
# Usage: keyring-session.sh MODE PROGRAM [ARGS...]
set -eu
mode="$1"
shift

work="$(mktemp -d "${TMPDIR:-/tmp}/kalvira-keyring-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset GNOME_KEYRING_CONTROL SSH_AUTH_SOCK DBUS_SESSION_BUS_ADDRESS

need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "$1 is not installed: skipped" >&2
  exit 77
}

status=0
case "$mode" in
  keyring)
    need dbus-run-session
    need gnome-keyring-daemon
    # The daemon reads the login password on standard input, creates the
    # login keyring with it and leaves it unlocked; it ends with the bus.
    dbus-run-session -- sh -c '
      printf kalvira-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
      exec "$@"' sh "$@" || status=$?
    ;;
  bare-bus)
    need dbus-run-session
    # Only a listening address: no service folders, so nothing is activated.
    cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/runtime</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-run-session --config-file="$work/bus.conf" -- "$@" || status=$?
    ;;
  no-bus)
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-such-bus"
    export DBUS_SESSION_BUS_ADDRESS
    "$@" || status=$?
    ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
exit "$status"
