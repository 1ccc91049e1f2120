find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
# OpenCV is only the fill benchmark's yardstick; nothing else links it.
find_package(OpenCV QUIET COMPONENTS core imgproc)

gearlings_bench(bench_render
  SOURCES bench_render.cpp bench_fill.cpp bench_render_frames.cpp
  LIBS gearlings_render gearlings_ui gearlings_colouring SDL2::SDL2 SDL2_image::SDL2_image)
if(OpenCV_FOUND)
  target_link_libraries(bench_render PRIVATE ${OpenCV_LIBS})
  target_include_directories(bench_render SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
  target_compile_definitions(bench_render PRIVATE GEARLINGS_HAVE_OPENCV)
endif()
# Frames of the Race and CatchZorbit scenes through the player's own set-up.
target_sources(bench_render PRIVATE bench_race.cpp bench_catch.cpp)
target_link_libraries(bench_render PRIVATE gearlings_app)
target_compile_definitions(bench_render PRIVATE GEARLINGS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
