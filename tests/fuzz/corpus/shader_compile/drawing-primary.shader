Shader "Draw/Primary" {
Properties {
_MainTex ("Base (RGB)", 2D)  = "white" {}


}
SubShader {
Tags {"Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent"}
Pass {
Lighting Off ZWrite Off Cull Off

Blend One Zero


SetTexture [_MainTex] { combine texture * primary }
}
}
}
