gearlings_bench(bench_engine SOURCES bench_engine.cpp LIBS gearlings_core)
