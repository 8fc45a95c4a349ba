#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with a real sync program: two Syncthing instances on this machine
# share one folder holding a notebook. Both sides edit the same article and add
# an article of their own while they are apart; when they meet again Syncthing
# leaves its conflict copy, and `quillsafe-cli merge --conflicts` must keep every
# text of both sides, which then travels back to the other side.
#
#   scripts/syncthing-merge.sh [QUILLSAFE_CLI]
#
# QUILLSAFE_CLI (argument or environment) defaults to build/bin/quillsafe-cli.
# SYNCTHING_MERGE_TIMEOUT (seconds, default 90) bounds every wait.
# Nothing leaves 127.0.0.1: discovery, relays, NAT, STUN, usage and crash
# reports and upgrades are switched off in the configuration before either
# instance starts. Every process and file it makes is gone when it exits.
set -euo pipefail

cli=${1:-${QUILLSAFE_CLI:-$(dirname "$0")/../build/bin/quillsafe-cli}}
timeout=${SYNCTHING_MERGE_TIMEOUT:-90}
started=$SECONDS
pids=()
work=

Fail()
{
    echo "syncthing-merge: FAILED: $*" >&2
    [ -n "$work" ] && ls -la --time-style=full-iso "$work"/*-folder >&2
    for log in "$work"/*.log; do
        [ -f "$log" ] && { echo "--- last lines of ${log##*/}" >&2; tail -n 15 "$log" >&2; }
    done
    exit 1
}

# Syncthing runs as a monitor process that passes a TERM on to its child and
# waits for it; one that does not end within ten seconds is killed with its child.
Stop()
{
    local pid=$1 children
    children=$(cat /proc/"$pid"/task/*/children 2>/dev/null || true)
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in {1..50}; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        # shellcheck disable=SC2086 # one process id per word
        kill -KILL "$pid" $children 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

CleanUp()
{
    local pid
    for pid in "${pids[@]}"; do
        Stop "$pid"
    done
    if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap CleanUp EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

command -v syncthing >/dev/null || Fail "syncthing is not installed (Debian package syncthing)"
[ -x "$cli" ] || Fail "no quillsafe-cli at $cli (build first, or name it as argument or QUILLSAFE_CLI)"
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")

work=$(mktemp -d "${TMPDIR:-/tmp}/syncthing-merge.XXXXXX")
# Neither program may touch the real home: Syncthing, and quillsafe-cli's history folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_STATE_HOME=$work/home/.local/state XDG_CACHE_HOME=$work/home/.cache
export STNODEFAULTFOLDER=1 STNOUPGRADE=1 STNORESTART=1
mkdir -p "$HOME"

# The password lives only in this process and the environment of quillsafe-cli,
# which reads it through a command: never on a command line or on disk.
password=$(od -An -N18 -tx1 /dev/urandom | tr -d ' \n')
password_command=$work/password.sh
cat >"$password_command" <<'EOF'
#!/bin/sh
printf '%s\n' "$SYNCTHING_MERGE_PASSWORD"
EOF
chmod 700 "$password_command"

Quillsafe()
{
    SYNCTHING_MERGE_PASSWORD=$password "$cli" --password-command "$(printf '%q' "$password_command")" "$@"
}

TimeLeft() { ((SECONDS - started < timeout)); }

# Waits until the command succeeds; fails naming what it waited for.
WaitFor()
{
    local what=$1
    shift
    until "$@"; do
        TimeLeft || Fail "gave up after ${timeout}s waiting for $what"
        sleep 0.3
    done
}

used_ports=" "
FreePort()
{
    local port
    while :; do
        port=$((20000 + RANDOM % 40000))
        [[ $used_ports == *" $port "* ]] && continue
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue # something listens there
        used_ports+="$port "
        echo "$port"
        return
    done
}

# Replaces the text of one element of the generated configuration; fails when
# the element is missing, so that a changed format cannot leave a network
# feature switched on unnoticed.
SetElement()
{
    local config=$1 element=$2 value=$3
    grep -q "<$element>" "$config" || Fail "$config has no <$element>"
    sed -i "s|<$element>[^<]*</$element>|<$element>$value</$element>|" "$config"
}

# Makes instance $1: its home, its copy of the shared folder, a configuration
# that keeps it on this machine; sets id_$1 and listen_$1.
MakeInstance()
{
    local name=$1 home=$work/$1 config=$work/$1/config.xml
    mkdir -p "$work/$name-folder"
    syncthing generate --home="$home" --no-default-folder >"$work/$name-generate.log" 2>&1 \
        || Fail "syncthing generate for $name"
    local gui listen
    gui=$(FreePort)
    listen=$(FreePort)
    sed -i "/<gui /,/<\/gui>/ s|<address>[^<]*</address>|<address>127.0.0.1:$gui</address>|" "$config"
    SetElement "$config" apikey "merge-test-$name"
    SetElement "$config" listenAddress "tcp://127.0.0.1:$listen"
    local off
    for off in globalAnnounceEnabled localAnnounceEnabled relaysEnabled natEnabled crashReportingEnabled \
        startBrowser announceLANAddresses; do
        SetElement "$config" "$off" false
    done
    SetElement "$config" urAccepted -1           # usage reporting refused
    SetElement "$config" autoUpgradeIntervalH 0  # no upgrade checks
    SetElement "$config" stunKeepaliveStartS 0   # no STUN
    SetElement "$config" reconnectionIntervalS 5 # find the other side soon after it starts
    grep -q "<address>127.0.0.1:$gui</address>" "$config" || Fail "GUI address of $name not set"
    printf -v "id_$name" '%s' "$(syncthing serve --home="$home" --device-id)"
    printf -v "listen_$name" '%s' "$listen"
}

# Introduces the other device to instance $1 by ID and address, and shares the
# folder with it. Written before the first start, as Syncthing's own default
# folder would be, with the folder marker it expects. Elements left out of a
# folder read as zero, and maxConflicts 0 would let the newer side silently
# replace the older instead of keeping it as a conflict copy.
IntroducePeer()
{
    local name=$1 peer=$2 config=$work/$1/config.xml
    local own_id=id_$1 peer_id=id_$2 peer_listen=listen_$2
    local body
    body=$(<"$config")
    body=${body%</configuration>*}
    cat >"$config" <<EOF
$body    <folder id="notebooks" label="notebooks" path="$work/$name-folder" type="sendreceive"
            rescanIntervalS="3600" fsWatcherEnabled="true" fsWatcherDelayS="1" autoNormalize="true">
        <device id="${!own_id}"></device>
        <device id="${!peer_id}"></device>
        <minDiskFree unit="%">1</minDiskFree>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="${!peer_id}" name="$peer" compression="metadata">
        <address>tcp://127.0.0.1:${!peer_listen}</address>
    </device>
</configuration>
EOF
    mkdir -p "$work/$name-folder/.stfolder"
}

SyncthingCli() { syncthing cli --home="$work/$1" "${@:2}"; }

Start()
{
    syncthing serve --home="$work/$1" --no-browser --no-restart --no-upgrade >"$work/$1.log" 2>&1 &
    pids+=($!)
    WaitFor "the REST API of $1" SyncthingCli "$1" show system >/dev/null 2>&1
    [ "$(SyncthingCli "$1" config folders notebooks max-conflicts get)" = 10 ] \
        || Fail "$1 would not keep conflict copies"
}

Connected() { [[ $(SyncthingCli alpha show connections 2>/dev/null) == *'"connected": true'* ]]; }

SetPaused() { SyncthingCli "$1" config folders notebooks paused set "$2" || Fail "could not set paused=$2 on $1"; }

Same() { cmp -s "$1" "$2"; }

ConflictCopies() { compgen -G "$work/$1-folder/notes.sync-conflict-*.SP" || true; }

# Both sides hold the same notebook and the same conflict copy, and nothing is
# still being written: Syncthing is done with the conflict.
ConflictSettled()
{
    local alpha beta
    alpha=$(ConflictCopies alpha)
    beta=$(ConflictCopies beta)
    [ -n "$alpha" ] && [ "$(wc -l <<<"$alpha")" = 1 ] && [ "${alpha##*/}" = "${beta##*/}" ] \
        && Same "$alpha" "$beta" && Same "$work/alpha-folder/notes.SP" "$work/beta-folder/notes.SP" \
        && ! compgen -G "$work/*-folder/.syncthing.*" >/dev/null
}

MergeArrived()
{
    [ -z "$(ConflictCopies beta)" ] && Same "$work/alpha-folder/notes.SP" "$work/beta-folder/notes.SP"
}

SaveText()
{
    local notebook=$1 title=$2 text=$3
    printf '%s\n' "$text" >"$work/text"
    Quillsafe save "$notebook" --title "$title" --text-file "$work/text" >/dev/null || Fail "save \"$title\""
}

# Every text must be in some article of the merged notebook, found by search
# and read back whole.
ExpectText()
{
    local notebook=$1 word=$2 text=$3 title
    while IFS= read -r title; do
        [ -n "$title" ] || continue
        [[ $(Quillsafe show "$notebook" --title "$title" --plain) == *"$text"* ]] && return 0
    done < <(Quillsafe search "$notebook" "$word")
    Fail "the merged notebook lost \"$text\""
}

echo "== two Syncthing instances on 127.0.0.1"
MakeInstance alpha
MakeInstance beta
IntroducePeer alpha beta
IntroducePeer beta alpha
Start alpha
Start beta
WaitFor "the two instances to connect" Connected

echo "== one notebook on both sides"
alpha=$work/alpha-folder/notes.SP
beta=$work/beta-folder/notes.SP
"$cli" create "$alpha" || Fail "create the notebook"
Quillsafe set-password "$alpha" >/dev/null 2>&1 || Fail "set the notebook's password"
SaveText "$alpha" "Untouched" "Nobody edits this: unchanged words."
SaveText "$alpha" "Shared" "The shared article as it was first written."
WaitFor "the notebook to reach beta" Same "$alpha" "$beta"

echo "== apart: both sides edit the same article and add one of their own"
SetPaused alpha true
SetPaused beta true
SaveText "$alpha" "Shared" "Edited on alpha: apricots in the shared article."
SaveText "$alpha" "From alpha" "Written on alpha alone: almonds."
sleep 1 # different modification times, so Syncthing picks a winner by time, not by device ID
SaveText "$beta" "Shared" "Edited on beta: blueberries in the shared article."
SaveText "$beta" "From beta" "Written on beta alone: bananas."

echo "== together again: Syncthing makes its conflict copy"
SetPaused alpha false
SetPaused beta false
WaitFor "Syncthing's conflict copy on both sides" ConflictSettled
echo "conflict copy: $(basename "$(ConflictCopies alpha)")"

echo "== merge --conflicts on alpha"
status=0
Quillsafe merge --conflicts "$alpha" || status=$?
[ "$status" = 1 ] || Fail "merge --conflicts exited $status, expected 1 (a conflict copy of \"Shared\" made)"
[ -z "$(ConflictCopies alpha)" ] || Fail "the merged conflict copy is still beside the notebook"

for notebook in "$alpha" "$beta"; do
    [ "$notebook" = "$beta" ] && WaitFor "the merged notebook to reach beta" MergeArrived
    ExpectText "$notebook" unchanged "Nobody edits this: unchanged words."
    ExpectText "$notebook" apricots "Edited on alpha: apricots in the shared article."
    ExpectText "$notebook" blueberries "Edited on beta: blueberries in the shared article."
    ExpectText "$notebook" almonds "Written on alpha alone: almonds."
    ExpectText "$notebook" bananas "Written on beta alone: bananas."
    [[ $(Quillsafe list "$notebook" --json) == *'"Shared (conflict, '* ]] \
        || Fail "no conflict copy of \"Shared\" in $notebook"
done

echo "syncthing-merge: every text of both sides kept ($((SECONDS - started))s)"
