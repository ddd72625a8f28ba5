# Sourced by the fuzz scripts: configures build-fuzz/ with clang (engine only, fuzz
# targets on), builds the targets named in `names` (every fuzz/*.cpp when empty) and
# leaves their names in `names`.
CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUANT_ENGINE_ONLY=ON -DQUANT_FUZZ=ON -DQUANT_BENCH=OFF >/dev/null
if ((${#names[@]} == 0)); then
  for src in fuzz/*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
targets=()
for name in "${names[@]}"; do targets+=(--target "$name"); done
cmake --build build-fuzz -j "$(nproc)" "${targets[@]}"
