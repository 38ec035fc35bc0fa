// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/texts.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>

#include "drawing/pictureresults.h"

namespace drawing {
namespace {

struct FailureCase {
    const char *name;
    SaveFailure reason;
    int errorNumber;
    const char *words;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveFailureWords : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(SaveFailureWords, SaysWhyInChinese)
{
    const FailureCase &c = GetParam();
    const SaveResult result{SaveResult::Status::Failed, c.reason, c.errorNumber};
    EXPECT_EQ(saveFailureText(result), c.words);
    EXPECT_EQ(failureAt("/tmp/Zelvorin 1.bmp", result), std::string("/tmp/Zelvorin 1.bmp：") + c.words);
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, SaveFailureWords,
    ::testing::Values(FailureCase{"NoPermission", SaveFailure::NoPermission, 0, "没有写入权限"},
                      FailureCase{"DiskFull", SaveFailure::DiskFull, 0, "磁盘已满"},
                      FailureCase{"ReadOnly", SaveFailure::ReadOnly, 0, "文件系统只读"},
                      FailureCase{"NoFolder", SaveFailure::NoFolder, 0, "文件夹不存在"},
                      FailureCase{"CannotEncode", SaveFailure::CannotEncode, 0, "无法生成图片"},
                      FailureCase{"NoFreeName", SaveFailure::NoFreeName, 0, "没有空闲的文件名"},
                      FailureCase{"NameTooLong", SaveFailure::NameTooLong, 0, "文件名太长"},
                      FailureCase{"IsFolder", SaveFailure::IsFolder, 0, "这是一个文件夹，不能替换"},
                      FailureCase{"IsDevice", SaveFailure::IsDevice, 0, "这是一个设备文件，不能替换"},
                      FailureCase{"IsPipeOrSocket", SaveFailure::IsPipeOrSocket, 0, "这是一个管道或套接字，不能替换"},
                      FailureCase{"NotAFolder", SaveFailure::NotAFolder, 0, "路径中有一部分是文件，不是文件夹"},
                      FailureCase{"TooManyLinks", SaveFailure::TooManyLinks, 0, "符号链接太多或形成循环"},
                      FailureCase{"InputOutput", SaveFailure::InputOutput, 0, "磁盘读写错误"},
                      FailureCase{"TooManyFiles", SaveFailure::TooManyFiles, 0, "打开的文件太多"},
                      FailureCase{"OutOfMemory", SaveFailure::OutOfMemory, 0, "内存不足"},
                      FailureCase{"Busy", SaveFailure::Busy, 0, "文件正被使用"},
                      // The system's own words where no reason fits, only after Chinese ones.
                      FailureCase{"OtherNoSuchFile", SaveFailure::Other, ENOENT,
                                  "写入失败，系统错误 2（No such file or directory）"},
                      FailureCase{"OtherNotSupported", SaveFailure::Other, EOPNOTSUPP,
                                  "写入失败，系统错误 95（Operation not supported）"}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace drawing
