#!/usr/bin/env bash
# Holds sync-bench against curl (and unzip) fetching the same links one after another; both sides are flushed to
# disk before their clock stops. Prints each case's times and ratio, the peak memory of the large file, and the
# longest main-thread stall while the ancestors pass reads an answer of 100,000 records.
#   bench/sync-bench.sh [WORKDIR]      (needs build/bin/sync-bench and build/bin/content-service)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${BIN:-$here/../build/bin}
work=${1:-$(mktemp -d "${TMPDIR:-/var/tmp}/sync-bench.XXXXXX")}
key=00112233445566778899aabbccddeeff01234567
mkdir -p "$work"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

now() { date +%s.%N; }
ratio() { python3 -c "print(f'{$1/$2:.2f}')"; }

# Starts the service on a folder; sets $endpoint.
serve() {
    local root=$1 log=$work/service.$RANDOM
    "$bin/content-service" --root "$root" --key "$key" >"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.05; done
    endpoint=$(head -1 "$log")
}

# A curl config that fetches every file below a service path through its link, in the service's order.
links() {
    python3 - "$endpoint" "$key" "$1" "$2" <<'PY'
import hashlib, hmac, json, sys, urllib.request
endpoint, key, path, out = sys.argv[1:]
body = json.dumps({"method": "getMetaData", "path": path, "ids": None,
                   "filter": {"platform": "android", "customParameter": "", "version": 0, "deep": True}},
                  indent=2).encode()
sig = hmac.new(bytes.fromhex(key), body, hashlib.sha256).hexdigest()
req = urllib.request.Request(endpoint, body, {"Content-Type": "application/json", "X-Auth-Hash": sig})
tree = json.load(urllib.request.urlopen(req))["content"]
def walk(n):
    if n["directory"]:
        for c in n["children"] or []:
            yield from walk(c)
    else:
        yield n
for f in walk(tree):
    print(f'url = "{endpoint}files/{f["id"]}"\noutput = "{out}{f["path"]}"')
PY
}

# ours SECONDS-VAR RSS-VAR STALL-VAR root path
ours() {
    local -n t_=$1 m_=$2 s_=$3
    rm -rf "$work/ours"
    sync
    local start line
    start=$(now)
    line=$(/usr/bin/time -f "rss %M" -o "$work/rss" "$bin/sync-bench" --endpoint "$endpoint" --key "$key" \
        --root "$work/ours" --timeout 30 "$4")
    sync
    t_=$(python3 -c "print($(now) - $start)")
    m_=$(awk '/rss/ {print int($2/1024)}' "$work/rss")
    s_=$(sed -E 's/.*stall ([0-9]+) ms.*/\1/' <<<"$line")
}

theirs() {
    local -n c_=$1
    rm -rf "$work/curl"
    sync
    local start
    start=$(now)
    curl -s --create-dirs -K "$work/links" >/dev/null
    [ -z "${2:-}" ] || eval "$2"
    sync
    c_=$(python3 -c "print($(now) - $start)")
}

report() { printf '%-28s ours %7.2f s   curl%s %7.2f s   ratio %s   (bar %s)%s\n' "$1" "$2" "$3" "$4" "$(ratio "$2" "$4")" "$5" "${6:-}"; }

echo "making the data in $work"
python3 - "$work" <<'PY'
import os, random, sys, zipfile
work = sys.argv[1]
small = os.path.join(work, "small/books/small")
if not os.path.isdir(small):
    for i in range(2000):
        d = os.path.join(small, f"c{i // 100}")
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, f"f{i}.bin"), "wb") as f:
            f.write(os.urandom(20 * 1024))
big = os.path.join(work, "big/books/big")
if not os.path.isdir(big):
    os.makedirs(big)
    with open(os.path.join(big, "big.bin"), "wb") as f:
        for _ in range(400):
            f.write(os.urandom(1 << 20))
zdir = os.path.join(work, "zip/books/zip")
if not os.path.isdir(zdir):
    os.makedirs(zdir)
    rnd = random.Random(1)
    with zipfile.ZipFile(os.path.join(zdir, "pages.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for i in range(5000):
            words = " ".join(rnd.choice(["page", "book", "pupil", "word", "task", "media"]) for _ in range(400))
            z.writestr(f"chapter{i // 500}/page{i}.html", words)
many = os.path.join(work, "many/books")
if not os.path.isdir(many):
    for i in range(100000):
        d = os.path.join(many, "all", f"d{i // 1000}")
        os.makedirs(d, exist_ok=True)
        open(os.path.join(d, f"f{i}.txt"), "w").write(str(i))
    os.makedirs(os.path.join(many, "tiny"))
    open(os.path.join(many, "tiny", "t.txt"), "w").write("tiny")
PY

serve "$work/small"
links /books/small "$work/curl" >"$work/links"
theirs c; ours o m s /books/small
report "2,000 files of 20 KB" "$o" "" "$c" 4

serve "$work/big"
links /books/big "$work/curl" >"$work/links"
theirs c; ours o m s /books/big
report "one file of 400 MB" "$o" "" "$c" 1.5 "   peak memory ${m} MB (bar 80)"

serve "$work/zip"
links /books/zip "$work/curl" >"$work/links"
theirs c 'unzip -q -o "$work/curl/books/zip/pages.zip" -d "$work/curl/books/zip/unzipped"'
ours o m s /books/zip
report "zip of 5,000 entries" "$o" "+unzip" "$c" 1.5

serve "$work/many"
ours o m s /books/tiny
printf '%-28s ours %7.2f s   longest main-thread stall %s ms (bar 50)\n' "ancestors: 100,000 records" "$o" "$s"
