#include "drawing/texts.h"

#include <system_error>

#include "drawing/picturestore.h"

namespace drawing {

std::string saveFailureText(const SaveResult &result)
{
    switch (result.reason) {
    case SaveFailure::NoPermission:
        return "没有写入权限";
    case SaveFailure::DiskFull:
        return "磁盘已满";
    case SaveFailure::ReadOnly:
        return "文件系统只读";
    case SaveFailure::NoFolder:
        return "文件夹不存在";
    case SaveFailure::CannotEncode:
        return "无法生成图片";
    case SaveFailure::NoFreeName:
        return "没有空闲的文件名";
    case SaveFailure::None:
    case SaveFailure::Other:
        break;
    }
    // No reason of ours fits: the system's own text, as strerror gives it.
    return "写入失败（" + std::generic_category().message(result.errorNumber) + "）";
}

std::string failureAt(std::string_view path, const SaveResult &result)
{
    return std::string(path) + "：" + saveFailureText(result);
}

} // namespace drawing
