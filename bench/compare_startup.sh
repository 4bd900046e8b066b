#!/usr/bin/env bash
# Start-up time to the main window, resident memory and CPU of Kopirex beside a peer program
# (the typing tutor TIPP10 by default), measured in turns on fresh Xvfb displays with the
# shared tools' startup.sh, hu_HU locale and a prepared data folder.
# Usage: bench/compare_startup.sh [runs] [build folder] [peer command...]
#   runs defaults to 9, the build folder to build, the peer to tipp10.
#   STARTUP_SH names startup.sh (default ../shared/tools/startup.sh beside the checkout);
#   PEER_HOME is the peer's home folder, where it was started once by hand past its first-run
#   window (default: $HOME).
# Prints one row per program: median and range of the time to the first window (ms), the
# resident memory after 3 s of idling (MB) and the CPU used until then (ms).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
build=${2:-build}
shift $(($# > 2 ? 2 : $#))
peer=("$@")
[ ${#peer[@]} -gt 0 ] || peer=(tipp10)
startup=${STARTUP_SH:-$(cd .. && pwd)/shared/tools/startup.sh}
program=$(realpath "$build/kopirex")
peer_home=${PEER_HOME:-$HOME}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A data folder as a school prepares it: the workspace, a class list and the settings file.
data=$work/data
mkdir -p "$data/ETALON" "$data/DOLGOZAT" "$data/EXPORT" "$work/home"
printf -- '-9. a-\r\nKis Anna, KA\r\nNagy B\xe9la, NB\r\n\r\n' >"$data/Nevsor.txt"
cp samples/*.txt "$data/ETALON/" 2>/dev/null || true

display=$((120 + RANDOM % 60))
run() { # name, home, command...
  local name=$1 home=$2
  shift 2
  LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8 KOPIREX_DATA=$data \
    "$startup" -d "$display" -H "$home" -n "$name" "$@" || true
}

results=$work/results
for i in $(seq "$runs"); do
  run peer "$peer_home" "${peer[@]}" >>"$results"
  run kopirex "$work/home" "$program" >>"$results"
  echo "run $i of $runs done" >&2
done

summary() { # name
  awk -v who="$1" '
    function field(key,   i, kv) {
      for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) return kv[2] }
      return ""
    }
    function sortn(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    }
    function med(a, n) { return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
    field("name") == who && field("ms") != "" && field("error") == "" {
      n++; ms[n] = field("ms"); rss[n] = field("rss_kb") / 1024; cpu[n] = field("cpu_ms")
    }
    END {
      if (n == 0) { printf "%-8s no successful run\n", who; exit }
      sortn(ms, n); sortn(rss, n); sortn(cpu, n)
      printf "%-8s %3d runs  start %5.0f ms [%4.0f-%4.0f]  RSS %5.1f MB [%4.1f-%4.1f]  CPU %4.0f ms [%3.0f-%4.0f]\n",
        who, n, med(ms, n), ms[1], ms[n], med(rss, n), rss[1], rss[n], med(cpu, n), cpu[1], cpu[n]
    }' "$results"
}
summary peer
summary kopirex
# The windows each program showed: a peer still at its first-run window is not at its main window.
for who in peer kopirex; do
  printf '%-8s windows: %s\n' "$who" \
    "$(sed -n "s/^name=$who .*windows=\"\([^\"]*\)\".*/\1/p" "$results" | sort -u | paste -sd';')"
done
awk '
  { for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] } }
  f["ms"] != "" && f["error"] == "" { v[f["name"]] = v[f["name"]] " " f["ms"]; r[f["name"]] = r[f["name"]] " " f["rss_kb"] }
  function median(s,   a, n, i, j, t) {
    n = split(s, a, " ")
    for (i = 2; i <= n; i++) { t = a[i] + 0; for (j = i - 1; j > 0 && a[j] + 0 > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    if (v["peer"] != "" && v["kopirex"] != "")
      printf "ratio    start %.2f  RSS %.2f (kopirex / peer, medians)\n",
        median(v["kopirex"]) / median(v["peer"]), median(r["kopirex"]) / median(r["peer"])
  }' "$results"
