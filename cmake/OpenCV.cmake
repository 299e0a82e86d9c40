# The recogniser needs five OpenCV libraries. Only the full development package ships a CMake package, and it
# drags in image codecs and GUI libraries, so the five are found one by one.
if(NOT TARGET folivo_opencv)
    find_path(FOLIVO_OPENCV_INCLUDE opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
    add_library(folivo_opencv INTERFACE)
    target_include_directories(folivo_opencv SYSTEM INTERFACE ${FOLIVO_OPENCV_INCLUDE})
    foreach(lib core imgproc features2d flann calib3d)
        find_library(FOLIVO_OPENCV_${lib} opencv_${lib} REQUIRED)
        target_link_libraries(folivo_opencv INTERFACE ${FOLIVO_OPENCV_${lib}})
    endforeach()
endif()
