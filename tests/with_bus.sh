#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs one test program in a known D-Bus situation, whatever the machine
# offers, so that a test never reaches the user's own session bus and never
# depends on whether this machine has one. MORVANE_TEST_BUS chooses:
#   none     (the default) no session bus at all: libdbus is told so
#            ("disabled:") and never tries to start one of its own;
#   desktop  a session bus of the program's own (dbus-run-session), on which
#            whatever services this machine installs (the accessibility bus,
#            the desktop portal) start when asked, as on a desktop;
#   bare     a session bus of its own on which no service can be started, as
#            on a machine with a bus but without those services.
#   with_bus.sh PROGRAM [ARGUMENT ...]
set -eu
unset AT_SPI_BUS_ADDRESS
case "${MORVANE_TEST_BUS:-none}" in
  none)
    DBUS_SESSION_BUS_ADDRESS=disabled:
    export DBUS_SESSION_BUS_ADDRESS
    exec "$@" ;;
  desktop)
    unset DBUS_SESSION_BUS_ADDRESS
    exec dbus-run-session -- "$@" ;;
  bare)
    unset DBUS_SESSION_BUS_ADDRESS
    exec dbus-run-session --config-file="$(dirname "$0")/bare_session_bus.conf" -- "$@" ;;
  *)
    echo "with_bus.sh: MORVANE_TEST_BUS is none, desktop or bare, not '$MORVANE_TEST_BUS'" >&2
    exit 2 ;;
esac
