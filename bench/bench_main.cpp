// brickfall-bench: Google Benchmark's own command line (--help lists it), with the picture
// decoders' cases added and their pictures named in the results' context.
#include <benchmark/benchmark.h>

void addPictureBenchmarks();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    addPictureBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
