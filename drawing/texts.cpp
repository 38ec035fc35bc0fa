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
    case SaveFailure::NameTooLong:
        return "文件名太长";
    case SaveFailure::IsFolder:
        return "已有同名的文件夹";
    case SaveFailure::NotAFolder:
        return "路径中有一部分是文件，不是文件夹";
    case SaveFailure::TooManyLinks:
        return "符号链接太多或形成循环";
    case SaveFailure::InputOutput:
        return "磁盘读写错误";
    case SaveFailure::TooManyFiles:
        return "打开的文件太多";
    case SaveFailure::NoMemory:
        return "内存不足";
    case SaveFailure::Busy:
        return "文件正被使用";
    case SaveFailure::None:
    case SaveFailure::Other:
        break;
    }
    // No reason of ours fits: the system's own text, as strerror gives it,
    // after a Chinese one.
    return "写入失败，系统错误 " + std::to_string(result.errorNumber) + "（" +
           std::generic_category().message(result.errorNumber) + "）";
}

std::string_view printFailureText(PrintFailure reason)
{
    switch (reason) {
    case PrintFailure::NoPicture:
        return "还没有画图";
    case PrintFailure::CannotStart:
        return "打印机无法开始打印";
    case PrintFailure::Aborted:
        return "打印中途出错，打印机没有完成";
    case PrintFailure::None:
        break;
    }
    return "打印失败";
}

std::string failureAt(std::string_view path, const SaveResult &result)
{
    return std::string(path) + "：" + saveFailureText(result);
}

} // namespace drawing
