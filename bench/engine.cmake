gearlings_bench(bench_engine SOURCES bench_engine.cpp LIBS gearlings_core gearlings_input gearlings_prefs SQLite::SQLite3)
