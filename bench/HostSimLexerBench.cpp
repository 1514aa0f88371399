// The stand-in's lexer on a method holding one large string literal (with an escape every 64
// characters, as data written into a plug-in has), against reading the same bytes into a text.
// Run: build-release/bench/bench_HostSimLexerBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "hostsim/language/Lexer.h"

#include <string>

namespace
{
using ov::bench::millisecondsOf;

std::string methodWithLiteral (size_t literalBytes)
{
    std::string text = "(x) {\n\treturn '";
    text.reserve (literalBytes + 64);
    for (size_t i = 0; i < literalBytes; ++i)
        text += (i % 64 == 63) ? std::string ("\\n") : std::string (1, static_cast<char> ('a' + i % 26));
    text += "' & x;\n}";
    return text;
}

void BM_LexLargeLiteralAgainstReading (benchmark::State& state)
{
    const auto bytes = methodWithLiteral (static_cast<size_t> (state.range (0)));
    const auto text = juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    double readMs = 0, lexMs = 0;
    for (auto _ : state)
    {
        readMs += millisecondsOf ([&] { benchmark::DoNotOptimize (juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()))); });
        const double ms = millisecondsOf ([&] { benchmark::DoNotOptimize (hostsim::Lexer::tokenise (text, 1)); });
        lexMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = static_cast<double> (state.iterations());
    state.counters["literal_MB"] = static_cast<double> (bytes.size()) / (1024.0 * 1024.0);
    state.counters["read_ms"] = readMs / n;
    state.counters["lex_ms"] = lexMs / n;
    state.counters["lex_per_read"] = lexMs / readMs;
}
} // namespace

BENCHMARK (BM_LexLargeLiteralAgainstReading)->Arg (256 << 10)->Arg (1 << 20)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK_MAIN();
