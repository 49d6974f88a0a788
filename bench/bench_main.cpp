// brickfall-bench: Google Benchmark's own command line (--help lists it), with the pictures it
// decodes named in the results' context.
#include <benchmark/benchmark.h>

void nameThePictures();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    nameThePictures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
