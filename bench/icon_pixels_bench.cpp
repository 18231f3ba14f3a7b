// W1: the pixel block of 60 custom icons, packed and unpacked by the fast block coders, by the
// streaming coders they must match, and by zlib as the yardstick; memcpy gives the floor.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "icon_pixels.h"
#include "icon_pixels_reference.h"
#include "workloads.h"

namespace vnk {
namespace {

struct PixelWorkload {
    std::vector<std::uint8_t> block;
    std::vector<std::uint8_t> packed;
    std::vector<Bytef> zlibPacked;
};

const PixelWorkload& W1() {
    static const PixelWorkload workload = [] {
        PixelWorkload w;
        w.block = workload::IconPixelBlock(workload::RealisticCustomIcons());
        w.packed = PackIconPixels(w.block).value();
        uLongf size = compressBound(w.block.size());
        w.zlibPacked.resize(size);
        compress2(w.zlibPacked.data(), &size, w.block.data(), w.block.size(), 1);
        w.zlibPacked.resize(size);
        return w;
    }();
    return workload;
}

using Packer = std::optional<std::vector<std::uint8_t>> (*)(std::span<const std::uint8_t>);
using Unpacker = std::optional<std::vector<std::uint8_t>> (*)(std::span<const std::uint8_t>,
                                                              std::size_t, bool*);

void PackBlock(benchmark::State& state, Packer pack) {
    const std::vector<std::uint8_t>& block = W1().block;
    std::size_t packedSize = 0;
    for (auto _ : state) {
        auto packed = pack(block);
        if (!packed) state.SkipWithError("the block does not pack");
        packedSize = packed ? packed->size() : 0;
        benchmark::DoNotOptimize(packed);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * block.size()));
    state.counters["packed_ratio"] = double(packedSize) / double(block.size());
}

void UnpackBlock(benchmark::State& state, Unpacker unpack) {
    const PixelWorkload& w = W1();
    for (auto _ : state) {
        bool excess = true;
        auto pixels = unpack(w.packed, w.block.size(), &excess);
        if (!pixels || excess) state.SkipWithError("the block does not unpack");
        benchmark::DoNotOptimize(pixels);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * w.block.size()));
}

void BM_PackIconPixels(benchmark::State& state) {
    PackBlock(state, PackIconPixels);
}
void BM_PackIconPixelsReference(benchmark::State& state) {
    PackBlock(state, PackIconPixelsReference);
}
void BM_UnpackIconPixels(benchmark::State& state) {
    UnpackBlock(state, [](std::span<const std::uint8_t> packed, std::size_t n, bool* excess) {
        return UnpackIconPixels(packed, n, excess);
    });
}
void BM_UnpackIconPixelsReference(benchmark::State& state) {
    UnpackBlock(state, [](std::span<const std::uint8_t> packed, std::size_t n, bool* excess) {
        return UnpackIconPixelsReference(packed, n, excess);
    });
}

// Like PackIconPixels, each call gets a fresh output buffer.
void BM_ZlibCompressLevel1(benchmark::State& state) {
    const std::vector<std::uint8_t>& block = W1().block;
    uLongf size = 0;
    for (auto _ : state) {
        size = compressBound(block.size());
        std::unique_ptr<Bytef[]> out(new Bytef[size]);
        if (compress2(out.get(), &size, block.data(), block.size(), 1) != Z_OK)
            state.SkipWithError("compress2 failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * block.size()));
    state.counters["packed_ratio"] = double(size) / double(block.size());
}

void BM_ZlibUncompress(benchmark::State& state) {
    const PixelWorkload& w = W1();
    for (auto _ : state) {
        uLongf size = w.block.size();
        std::unique_ptr<Bytef[]> out(new Bytef[size]);
        if (uncompress(out.get(), &size, w.zlibPacked.data(), w.zlibPacked.size()) != Z_OK ||
            size != w.block.size())
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * w.block.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const std::vector<std::uint8_t>& block = W1().block;
    std::vector<std::uint8_t> copy(block.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * block.size()));
}

BENCHMARK(BM_PackIconPixels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackIconPixelsReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibCompressLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackIconPixels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackIconPixelsReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vnk
