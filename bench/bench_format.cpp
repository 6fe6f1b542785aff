// Cost of the number texts the game writes every frame (money with "##.##" and "#0") and
// on every store write ("0"), plus the default double text and the double parser.
#include <benchmark/benchmark.h>

#include <string>

#include "base/NetFormat.h"
#include "base/NetParse.h"
#include "base/StringFormat.h"

namespace {

// A spread of shortened amounts like the ones the money texts show (1.23 to 999.99).
double Amount(int i) {
    return 1.2345678 + (i % 997) * 1.00371;
}

void BM_FormatHashHash(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s = base::FormatNumber(Amount(i++), "##.##");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatHashHash);

void BM_AppendHashHashReusedBuffer(benchmark::State& state) {
    std::string out;
    out.reserve(32);
    int i = 0;
    for (auto _ : state) {
        out.clear();
        base::AppendNumber(out, Amount(i++), "##.##");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AppendHashHashReusedBuffer);

void BM_FormatHashZero(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s = base::FormatNumber(Amount(i++), "#0");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatHashZero);

// Store writes of balances: whole numbers from thousands to far beyond 1e15.
void BM_FormatZeroBalance(benchmark::State& state) {
    const double balances[] = {1234.0, 98765432.0, 1.2345678901234e14, 3.3e21, 7.77e45};
    int i = 0;
    for (auto _ : state) {
        std::string s = base::FormatNumber(balances[i++ % 5], "0");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatZeroBalance);

void BM_ToTextDouble(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s = base::ToText(Amount(i++));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ToTextDouble);

void BM_FormatComposite(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s = base::Format("PrestigeUp:{0:0000}_{1:000}", i & 1023, i % 10);
        ++i;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatComposite);

void BM_ParseDouble(benchmark::State& state) {
    const char* texts[] = {"0", "1234", "12,345.5", "98765432109876", "3300000000000000000000"};
    int i = 0;
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base::TryParseDouble(texts[i++ % 5], v));
    }
}
BENCHMARK(BM_ParseDouble);

}  // namespace
