#!/usr/bin/env bash
# vel as git's difftool, headless: a temporary repository with two versions of a file
# and of a folder, `git difftool` and `git difftool --dir-diff` with a difftool.vel.cmd
# entry that writes the text report; the reports must show both versions.
# Usage: difftool_test.sh VEL
set -euo pipefail
vel=$1
repo=$(mktemp -d "${TMPDIR:-/tmp}/veldifftool.XXXXXX")
trap 'rm -rf "$repo"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export GIT_CONFIG_NOSYSTEM=1 HOME="$repo/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
cd "$repo"
git init -q .
git config user.email test@example.invalid
git config user.name test
mkdir -p src
printf 'alpha\nbeta\ngamma\n' > src/list.txt
printf 'one\n' > src/other.txt
git add -A && git commit -qm first
printf 'alpha\nBETA changed\ngamma\ndelta added\n' > src/list.txt
git commit -qam second
git config difftool.vel.cmd "\"$vel\" --report=text \"\$LOCAL\" \"\$REMOTE\""

out=$(git difftool --no-prompt --tool=vel HEAD~1 HEAD -- src/list.txt)
grep -q 'beta' <<<"$out" || fail "the first version is not in the report: $out"
grep -q 'BETA changed' <<<"$out" || fail "the second version is not in the report: $out"
grep -q 'delta added' <<<"$out" || fail "the added line is not in the report: $out"

# --dir-diff hands vel two folders holding the changed files (src/list.txt); the
# report lists their one level, with src marked as differing on both sides.
out=$(git difftool --no-prompt --tool=vel --dir-diff HEAD~1 HEAD)
grep -q '^L|src .*|| R|src ' <<<"$out" || fail "the folder report does not mark src: $out"
echo "difftool: ok"
