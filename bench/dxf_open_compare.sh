#!/usr/bin/env bash
# Opens two generated drawings with the drawing store and with ezdxf, and prints the
# wall and CPU time and the peak memory of each: the large drawing (1,000,000 polyline
# vertices, 100,000 points) and a survey drawing of about 200 MB (contour lines,
# points, tree blocks). Targets for the survey drawing: at most 2 s, at least 20 times
# faster than ezdxf in the same run, peak memory at most twice the file's size.
# Usage: bench/dxf_open_compare.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bench/DxfOpenBench"
[ -x "$bench" ] || { echo "compile antes: ninja -C $build DxfOpenBench" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Prints "wall cpu rss_kb" of the command's run, its own output indented above.
measure() {
    local label=$1; shift
    /usr/bin/time -f '%e %U %S %M' -o "$dir/time.txt" "$@" | sed 's/^/  /'
    read -r wall user sys rss < "$dir/time.txt"
    local cpu
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
    printf '%-16s tempo %6.2f s (CPU %s s), memória máxima %d MB\n' "$label" "$wall" "$cpu" $((rss / 1024))
    echo "$wall $rss" > "$dir/last.txt"
}

compare() {
    local file=$1
    local size
    size=$(stat -c %s "$file")
    echo "desenho $(basename "$file"): $((size / 1048576)) MB"
    measure "área de desenho" "$bench" --abrir "$file"
    read -r ours oursRss < "$dir/last.txt"
    measure "ezdxf" /usr/bin/python3 -c \
        "import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); print('entidades', len(d.modelspace()))" "$file"
    read -r theirs _ < "$dir/last.txt"
    awk -v a="$ours" -v b="$theirs" -v r="$oursRss" -v s="$size" \
        'BEGIN { printf "  %.1f vezes mais rápido que o ezdxf; memória máxima %.2f vezes o arquivo\n", b / a, r * 1024 / s }'
}

"$bench" --gerar "$dir/grande.dxf"
compare "$dir/grande.dxf"
rm -f "$dir/grande.dxf"
"$bench" --gerar-curvas "$dir/curvas-200mb.dxf"
compare "$dir/curvas-200mb.dxf"
