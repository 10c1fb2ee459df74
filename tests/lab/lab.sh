#!/usr/bin/env bash
# The tests' file server: Debian's smbd with a share of its own in a network namespace of its own
# (the server), reached from the namespace the tests run in (the client) over three links:
#   198.18.0.2  a veth pair, unshaped                        share \\nimlab\lab, drive S:
#   198.18.1.2  VDE with wirefilter, limited to RATE Mbit/s  share \\nimslow\lab, drive R:
#   198.18.2.2  VDE with wirefilter, DELAY ms each way       for echo requests
# smbnetfs (FUSE) mounts the shares in the client; the prefix's dosdevices link to the mounts.
#
# Usage: lab.sh up STATE_DIR      exits 0 when it is up, 77 when it cannot be had here (the reason
#                                 is printed and kept in STATE_DIR/unavailable), 1 on a fault
#        lab.sh down STATE_DIR    ends everything that up started, whatever state it is in
# up reads NIMBEL_LAB_RATE_MBPS (default 100) and NIMBEL_LAB_DELAY_MS (default 10), and WINEPREFIX
# for the drives. It writes STATE_DIR/env, which with_lab.sh and bench.sh read.
# It needs root and the namespace that test.sh and bench.sh run in (NIMBEL_OWN_NETNS): the client
# end of each link is made there, never in the machine's own.
set -uo pipefail

command=${1:-} state=${2:-}
if [ -z "$command" ] || [ -z "$state" ]; then
  echo "Usage: $0 up|down STATE_DIR" >&2
  exit 2
fi
state=$(mkdir -p "$state" && cd "$state" && pwd) || exit 1
prefix=${WINEPREFIX:-$HOME/.wine}

readonly kPlainClient=198.18.0.1 kPlainServer=198.18.0.2
readonly kShapedClient=198.18.1.1 kShapedServer=198.18.1.2
readonly kDelayClient=198.18.2.1 kDelayServer=198.18.2.2
# Short names: the NetCheck tab takes targets of up to 25 characters.
readonly kShare=lab kPlainHost=nimlab kShapedHost=nimslow
readonly kPlainDrive=s: kShapedDrive=r:

# Saved STATE NAME VALUE / Saved NAME: what up made, for down to end.
Save() { printf '%s\n' "$2" >"$state/made.$1"; }
Saved() { cat "$state/made.$1" 2>/dev/null; }

# EndProcesses PID...: TERM to each, then KILL to those still there after 5 s. Several of them
# take a second or two to go, so they are signalled together.
EndProcesses() {
  local pid left
  for pid in "$@"; do kill "$pid" 2>/dev/null; done
  for _ in $(seq 50); do
    left=''
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && left=1; done
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  for pid in "$@"; do kill -KILL "$pid" 2>/dev/null; done
}

# Ours PID NAME: the PID, if that process is still the program of that name that up started (a
# record of an earlier run may name a number that has since been reused).
Ours() { [ -n "$1" ] && [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] && echo "$1"; }

Down() {
  local namespace mount link pids
  # The prefix's links first: nothing should reach the mount while it goes.
  for link in "$prefix/dosdevices/$kPlainDrive" "$prefix/dosdevices/$kShapedDrive" \
      "$prefix/dosdevices/unc/$kPlainHost/$kShare" "$prefix/dosdevices/unc/$kShapedHost/$kShare"; do
    [ -L "$link" ] && [[ $(readlink "$link") == "$state"/* ]] && rm -f "$link"
  done
  rmdir "$prefix/dosdevices/unc/$kPlainHost" "$prefix/dosdevices/unc/$kShapedHost" "$prefix/dosdevices/unc" 2>/dev/null

  mount=$state/mnt
  if grep -qF " $mount fuse" /proc/self/mounts 2>/dev/null; then
    fusermount -u "$mount" 2>/dev/null || fusermount -uz "$mount" 2>/dev/null
  fi
  # Everything in the server's namespace was started here: smbd, its children, the filters.
  namespace=$(Saved namespace)
  [ -n "$namespace" ] && [ -e "/run/netns/$namespace" ] || namespace=''
  pids=($(Ours "$(Saved smbnetfs)" smbnetfs))
  for link in shaped delay; do
    pids+=($(Ours "$(cat "$state/$link-switch.pid" 2>/dev/null)" vde_switch)
           $(Ours "$(cat "$state/$link-filter.pid" 2>/dev/null)" wirefilter))
  done
  [ -n "$namespace" ] && pids+=($(ip netns pids "$namespace" 2>/dev/null))
  EndProcesses "${pids[@]}"
  [ -n "$namespace" ] && ip netns del "$namespace" 2>/dev/null
  # The client's ends; the server's went with its namespace.
  for link in nlab0 nlabr0 nlabd0; do
    ip link show "$link" >/dev/null 2>&1 && ip link del "$link" 2>/dev/null
  done
  local sockets
  sockets=$(Saved sockets)
  [ -n "$sockets" ] && rm -rf "$sockets"
  # rmdir, not rm: a mount that would not go must not have its files deleted through it.
  rm -rf "$state/share"
  rmdir "$state/mnt" 2>/dev/null
  rm -f "$state"/made.* "$state"/*.pid "$state/env"
  return 0
}

Unavailable() {
  echo "The file server lab is not available: $1"
  printf '%s\n' "$1" >"$state/unavailable"
  exit 77
}

Fail() {
  echo "FAILED: $*"
  for log in "$state"/log/*; do
    [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
  done
  Down
  exit 1
}

# WaitFor SECONDS COMMAND...: until the command succeeds, checking every 0.1 s.
WaitFor() {
  local tries=$(( $1 * 10 ))
  shift
  for _ in $(seq "$tries"); do
    "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

Listening() { (exec 3<>"/dev/tcp/$1/445") 2>/dev/null; }
Mounted() { grep -qF " $1 fuse" /proc/self/mounts && [ -d "$2" ]; }

# ShapedLink NAME CLIENT_TAP SERVER_TAP CLIENT_ADDRESS SERVER_ADDRESS WIREFILTER_OPTIONS...: a tap in
# each namespace, joined by a VDE hub on the client's tap and wirefilter on the server's.
ShapedLink() {
  local name=$1 clientTap=$2 serverTap=$3 client=$4 server=$5 namespace sockets
  shift 5
  namespace=$(Saved namespace) sockets=$(Saved sockets)
  ip tuntap add dev "$clientTap" mode tap &&
    ip addr add "$client/24" dev "$clientTap" && ip link set "$clientTap" up &&
    ip -n "$namespace" tuntap add dev "$serverTap" mode tap &&
    ip -n "$namespace" addr add "$server/24" dev "$serverTap" && ip -n "$namespace" link set "$serverTap" up ||
    return 1
  vde_switch --daemon --hub --tap "$clientTap" --sock "$sockets/$name" --pidfile "$state/$name-switch.pid" \
    </dev/null >"$state/log/$name-switch.log" 2>&1 || return 1
  WaitFor 10 test -S "$sockets/$name/ctl" || return 1
  ip netns exec "$namespace" wirefilter --daemon --pidfile "$state/$name-filter.pid" \
    -v "$sockets/$name:tap://$serverTap" "$@" </dev/null >"$state/log/$name-filter.log" 2>&1 || return 1
  WaitFor 10 test -s "$state/$name-filter.pid"
}

Up() {
  local rate=${NIMBEL_LAB_RATE_MBPS:-100} delay=${NIMBEL_LAB_DELAY_MS:-10} tool namespace sockets mount
  [[ $rate =~ ^[1-9][0-9]*$ ]] || { echo "NIMBEL_LAB_RATE_MBPS must be a whole number of Mbit/s"; exit 1; }
  [[ $delay =~ ^[0-9]+$ ]] || { echo "NIMBEL_LAB_DELAY_MS must be a whole number of milliseconds"; exit 1; }
  rm -f "$state/unavailable"
  [ "$(id -u)" -eq 0 ] || Unavailable "it needs root (network namespaces, taps, FUSE)"
  [ -n "${NIMBEL_OWN_NETNS:-}" ] ||
    Unavailable "it runs only in the network namespace of scripts/test.sh or scripts/bench.sh"
  for tool in ip smbd smbnetfs vde_switch wirefilter fusermount; do
    command -v "$tool" >/dev/null ||
      Unavailable "$tool is not installed (Debian packages iproute2, samba, smbnetfs, vde-switch, vde-wirefilter, fuse3)"
  done
  [ -c /dev/fuse ] || Unavailable "there is no /dev/fuse"
  [ -c /dev/net/tun ] || Unavailable "there is no /dev/net/tun"

  Down
  mkdir -p "$state"/{share,mnt,log,client/.smb,samba/{lock,state,cache,private,pid,ncalrpc}} || exit 1
  # smbd serves the share as its guest account.
  chmod 1777 "$state/share"
  sockets=$(mktemp -d /tmp/nimbel-lab.XXXXXX) || exit 1
  Save sockets "$sockets"
  namespace=nimbel-lab-$$
  ip netns add "$namespace" || Fail "ip netns add $namespace"
  Save namespace "$namespace"
  ip link set lo up && ip -n "$namespace" link set lo up || Fail "loopback up"

  ip link add nlab0 type veth peer name nlab0s netns "$namespace" &&
    ip addr add "$kPlainClient/24" dev nlab0 && ip link set nlab0 up &&
    ip -n "$namespace" addr add "$kPlainServer/24" dev nlab0s && ip -n "$namespace" link set nlab0s up ||
    Fail "the unshaped link"
  # wirefilter takes bytes per second and delays each direction by its own -d.
  ShapedLink shaped nlabr0 nlabr1 "$kShapedClient" "$kShapedServer" -b $((rate * 125000)) ||
    Fail "the link limited to $rate Mbit/s"
  ShapedLink delay nlabd0 nlabd1 "$kDelayClient" "$kDelayServer" -d "$delay" ||
    Fail "the link delayed by $delay ms"

  cat >"$state/smb.conf" <<EOF
[global]
  server role = standalone server
  interfaces = $kPlainServer $kShapedServer
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  map to guest = Bad User
  lock directory = $state/samba/lock
  state directory = $state/samba/state
  cache directory = $state/samba/cache
  private dir = $state/samba/private
  pid directory = $state/samba/pid
  ncalrpc dir = $state/samba/ncalrpc
  log file = $state/log/smbd.log
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[$kShare]
  path = $state/share
  guest ok = yes
  guest only = yes
  read only = no
EOF
  # In a process group of its own: on TERM smbd signals its whole group.
  ip netns exec "$namespace" smbd --foreground -s "$state/smb.conf" \
    </dev/null >"$state/log/smbd.out" 2>&1 &
  Save smbd $!
  WaitFor 30 Listening "$kPlainServer" && WaitFor 30 Listening "$kShapedServer" || Fail "smbd does not listen"

  # smbnetfs reads its configuration beside HOME; it refuses credentials in a file others can read.
  # big_writes: without it FUSE passes each buffered write on in 4 KiB pieces, at a tenth of the
  # rate of direct writes, where a Windows client sends the program's blocks whole.
  printf 'auth "guest" ""\nsmb_query_browsers "false"\n' >"$state/client/.smb/smbnetfs.conf"
  printf '[global]\n  client min protocol = SMB2\n' >"$state/client/.smb/smb.conf"
  chmod 600 "$state/client/.smb/smbnetfs.conf"
  mount=$state/mnt
  HOME=$state/client smbnetfs "$mount" -f -o "big_writes,config=$state/client/.smb/smbnetfs.conf,log_file=$state/log/smbnetfs.log" \
    </dev/null >"$state/log/smbnetfs.out" 2>&1 &
  Save smbnetfs $!
  WaitFor 30 Mounted "$mount" "$mount/$kPlainServer/$kShare" && WaitFor 30 test -d "$mount/$kShapedServer/$kShare" ||
    Fail "smbnetfs does not show the share"

  if [ -d "$prefix/dosdevices" ]; then
    mkdir -p "$prefix/dosdevices/unc/$kPlainHost" "$prefix/dosdevices/unc/$kShapedHost" &&
      ln -sfn "$mount/$kPlainServer/$kShare" "$prefix/dosdevices/$kPlainDrive" &&
      ln -sfn "$mount/$kShapedServer/$kShare" "$prefix/dosdevices/$kShapedDrive" &&
      ln -sfn "$mount/$kPlainServer/$kShare" "$prefix/dosdevices/unc/$kPlainHost/$kShare" &&
      ln -sfn "$mount/$kShapedServer/$kShare" "$prefix/dosdevices/unc/$kShapedHost/$kShare" ||
      Fail "the links in $prefix/dosdevices"
  fi

  cat >"$state/env" <<EOF
NIMBEL_LAB_SHARE=$mount/$kPlainServer/$kShare
NIMBEL_LAB_SHARE_DRIVE=${kPlainDrive^^}
NIMBEL_LAB_SHARE_UNC='\\\\$kPlainHost\\$kShare'
NIMBEL_LAB_SHAPED_SHARE=$mount/$kShapedServer/$kShare
NIMBEL_LAB_SHAPED_DRIVE=${kShapedDrive^^}
NIMBEL_LAB_SHAPED_UNC='\\\\$kShapedHost\\$kShare'
NIMBEL_LAB_RATE_MBPS=$rate
NIMBEL_LAB_DELAY_HOST=$kDelayServer
NIMBEL_LAB_DELAY_MS=$delay
EOF
  echo "The file server lab is up: \\\\$kPlainHost\\$kShare (${kPlainDrive^^}) unshaped," \
       "\\\\$kShapedHost\\$kShare (${kShapedDrive^^}) at $rate Mbit/s, $kDelayServer $delay ms each way"
}

case $command in
  up) Up ;;
  down) Down ;;
  *) echo "Usage: $0 up|down STATE_DIR" >&2; exit 2 ;;
esac
