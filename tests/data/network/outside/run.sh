#!/usr/bin/env bash
# Starts the program where the user is: the one script that may.
exec ./build/ostrand-vavazi "$@"
