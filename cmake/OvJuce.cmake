# JUCE is compiled once, into ov_juce; everything else links it and never the
# juce:: module targets directly (those would recompile the modules per target).
add_library(ov_juce STATIC)
target_link_libraries(ov_juce
  PRIVATE
    juce::juce_core juce::juce_events juce::juce_data_structures
    juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
    juce::juce_audio_basics juce::juce_audio_devices juce::juce_audio_formats
  PUBLIC
    PkgConfig::AUDIOCODECS
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    juce::juce_recommended_config_flags
    Threads::Threads ${X11_LIBRARIES} ${CMAKE_DL_LIBS})
# libcurl is opened on the first web request instead of at every start: with the two dozen
# libraries it needs, loading it was half the start of a launch that only hands its command line
# to the running kit. Only its headers are needed to build.
target_include_directories(ov_juce PRIVATE
  $<TARGET_PROPERTY:juce::pkgconfig_JUCE_CURL_LINUX_DEPS,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ov_juce PUBLIC
  JUCE_USE_CURL=1
  JUCE_WEB_BROWSER=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_LOG_ASSERTIONS=1
  JUCE_STRICT_REFCOUNTEDPOINTER=1
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
  JUCE_ALSA=1 JUCE_JACK=0
  JUCE_USE_FLAC=1 JUCE_USE_OGGVORBIS=1 JUCE_USE_MP3AUDIOFORMAT=1)
target_compile_definitions(ov_juce INTERFACE $<TARGET_PROPERTY:ov_juce,COMPILE_DEFINITIONS>)
# An exception escaping a timer, an asynchronous call or a UI callback reaches the application's
# unhandledException instead of ending the process. Only the module sources use the switch, so it
# is an option of theirs and not a definition every target would inherit.
target_compile_options(ov_juce PRIVATE -DJUCE_CATCH_UNHANDLED_EXCEPTIONS=1 -DJUCE_LOAD_CURL_SYMBOLS_LAZILY=1)
target_include_directories(ov_juce INTERFACE $<TARGET_PROPERTY:ov_juce,INCLUDE_DIRECTORIES>)
# Each module source is already a whole-module translation unit, and the modules define helpers
# that clash when merged, so they are never batched into unity sources.
set_target_properties(ov_juce PROPERTIES UNITY_BUILD OFF)
