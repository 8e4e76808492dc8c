#!/usr/bin/env bash
# placeholder
set -e
mkdir -p "$1"
